#pragma once
// The loading screen every scene change passes through: shows for at least two seconds,
// then loads the scene named in StaticVariables::sv_LoadScene in the background and
// switches as soon as it is ready, with a percentage line and a bar.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace harbour {

class LoadGameScript : public engine::Component {
 public:
  static std::string levelName;  // the scene to load, copied from sv_LoadScene at start
  int PercentageVale = 0;        // unused
  std::shared_ptr<engine::SceneLoad> _async;
  bool ChangeScene = false;
  float timerVal = 0;    // unused
  float targeTimer = 1;  // unused
  engine::Ref<engine::Text> _loadingText;
  engine::Ref<engine::Image> _ProgressBar;  // fillAmount is the progress, 0..1
  bool IsRestMenuAnimation = false;         // unused

  void Start() override;
  void Update() override;
  void LoadNextScene();

 private:
  engine::Routine LoadAsync();
  void ShowProgress(float progress);
};

}  // namespace harbour
