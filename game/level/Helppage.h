#pragma once
// The first level's help panel: stops the game with a one-line instruction, hands the
// drive over on the first tap, steps through the wheel and camera hints on later taps,
// and, in transport mode, starts the crane's loading view when closed.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class Helppage : public engine::Component {
 public:
  static bool Help_Over;
  static Helppage* Instance;
  engine::Ref<engine::GameObject> Hand_Ster;   // pointing hand at the wheel
  engine::Ref<engine::GameObject> Hand_Slid;   // pointing hand at the lever / camera drag
  engine::Ref<engine::Text> MaterInst;         // the instruction line
  engine::Ref<engine::GameObject> WarningSet;  // the instruction panel
  int tapcount = 0;

  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  void BasicHelp();
  void HandOverDrive();
  void On_Touch_Normal();
  void GoDrag();
  void ShowHelpForAccelarator();
  void ShowHelpForSteer();
  void ShowHelpForCamDrag();
  void CloseHelpPage();
  void ActiveCam();
  void SkipMyHelp();
};

}  // namespace harbour
