#include "game/level/OnStartText.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/TimeManager.h"
#include "game/missions/Trig_LC.h"

namespace harbour {

namespace {
void Show(const engine::Component& self, const std::string& line) {
  if (auto* text = self.GetComponent<engine::Text>()) text->text = line;
}
}  // namespace

void OnStartText::Start() {
  Show(*this, "");
  Invoke(&OnStartText::Startnow, Startdelay);
}

// The line is chosen when typing starts, from the reason flags of that moment.
void OnStartText::Startnow() {
  const bool hit = Trig_LC::IsHit;
  const bool timeUp = TimeManager::timerfalse;
  if (hit && !timeUp)
    mytext = "Avoid Hitting Opponent Ships!";
  else if (timeUp && !hit)
    mytext = "TimeUp! You can Do Better.";
  else if (!GameManager::AllStarsCollected && !hit && !timeUp)
    mytext = "All Stars are not Collected!";
  Mytextis.assign(mytext.begin(), mytext.end());
  nextLetterAt_ = time().time + letterspeed;
  Invoke(&OnStartText::Strconcact, letterspeed);
}

// One letter per step until the line is out. Each step is timed from when the last one
// was due, not from the frame it ran in, so a line keeps its length in time.
void OnStartText::Strconcact() {
  if (i >= int(Mytextis.size())) return;
  str += Mytextis[size_t(i)];
  Show(*this, str);
  ++i;
  nextLetterAt_ += letterspeed;
  Invoke(&OnStartText::Strconcact, float(nextLetterAt_ - time().time));
}

ENGINE_COMPONENT(OnStartText) {
  r.Field("letterspeed", &OnStartText::letterspeed);
  r.Field("Startdelay", &OnStartText::Startdelay);
  r.Field("mytext", &OnStartText::mytext);
  r.Field("i", &OnStartText::i);
  r.Field("str", &OnStartText::str);
  r.Op("Startnow", &OnStartText::Startnow);
  r.Op("Strconcact", &OnStartText::Strconcact);
}

}  // namespace harbour
