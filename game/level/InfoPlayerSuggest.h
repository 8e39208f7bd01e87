#pragma once
// The start dialogue: the agent gives the job, the driver answers, then both go away.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class InfoPlayerSuggest : public engine::Component {
 public:
  engine::Ref<engine::Text> DriverParah;      // "Driver_Text"
  engine::Ref<engine::Text> AgentParah;       // "Agent_Text"
  engine::Ref<engine::GameObject> DriverPic;  // "DriverPic"
  engine::Ref<engine::GameObject> AgentPic;   // "AgentPic"

  void Start() override;

  void DrivrReply();
  void CloseTalk();
  void AgntInstruct_LC();
  void DrivrReply_LC();
};

}  // namespace harbour
