/*
 * Plays a short timed conversation by filling two text lines and switching two pictures. Start
 * finds all four objects by name, writes the opening line and queues both later steps, whose
 * delays count from the same moment: the reply at 2 s stays up for 3 s until CloseTalk at 5 s. An
 * object that is not found leaves its reference null, and that part of the talk is skipped.
 */
#include "game/level/InfoPlayerSuggest.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/state/GameMode.h"

namespace harbour {

namespace {
engine::Text* TextNamed(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

void SetLine(const engine::Ref<engine::Text>& text, const char* line) {
  if (text) text->text = line;
}
}  // namespace

// The agent speaks at once, the driver answers 2 s later, and the exchange clears at 5 s.
// The driver's bubble waits for the answer: while the first level's help page holds the
// game it would otherwise stand empty.
void InfoPlayerSuggest::Start() {
  DriverParah = TextNamed(world(), "Driver_Text");
  AgentParah = TextNamed(world(), "Agent_Text");
  DriverPic = world().Find("DriverPic");
  AgentPic = world().Find("AgentPic");
  // Any mode other than transport gets the passenger wording.
  if (IsTransportMode())
    SetLine(AgentParah, "Hai..The crane is loading your cargo.\nDeliver it to the destination.");
  else
    SetLine(AgentParah, "Hai..You have to pickup the crowd.\nDrop at the destination.");
  SetLine(DriverParah, "");
  if (DriverPic) DriverPic->SetActive(false);
  Invoke(&InfoPlayerSuggest::DrivrReply, 2);
  Invoke(&InfoPlayerSuggest::CloseTalk, 5);
}

void InfoPlayerSuggest::DrivrReply() {
  // The driver's picture appears only beside a visible agent, so a reply that comes after the
  // agent was put away does not bring it up alone.
  if (DriverPic && AgentPic && AgentPic->activeSelf()) DriverPic->SetActive(true);
  SetLine(DriverParah, "Ok..Boss..I will.\nCan you guide me the route.");
}

void InfoPlayerSuggest::CloseTalk() {
  SetLine(AgentParah, "");
  SetLine(DriverParah, "");
  if (DriverPic) DriverPic->SetActive(false);
  if (AgentPic) AgentPic->SetActive(false);
}

// This and DrivrReply_LC change only the words; pictures that CloseTalk switched off stay off.
void InfoPlayerSuggest::AgntInstruct_LC() { SetLine(AgentParah, "Well Done!\nYou did GoodJob."); }

void InfoPlayerSuggest::DrivrReply_LC() { SetLine(DriverParah, "Thanku..Boss"); }

ENGINE_COMPONENT(InfoPlayerSuggest) {
  r.Field("DriverParah", &InfoPlayerSuggest::DriverParah);
  r.Field("AgentParah", &InfoPlayerSuggest::AgentParah);
  r.Field("DriverPic", &InfoPlayerSuggest::DriverPic);
  r.Field("AgentPic", &InfoPlayerSuggest::AgentPic);
  r.Op("DrivrReply", &InfoPlayerSuggest::DrivrReply);
  r.Op("CloseTalk", &InfoPlayerSuggest::CloseTalk);
  r.Op("AgntInstruct_LC", &InfoPlayerSuggest::AgntInstruct_LC);
  r.Op("DrivrReply_LC", &InfoPlayerSuggest::DrivrReply_LC);
}

}  // namespace harbour
