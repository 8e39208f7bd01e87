/*
 * Sets height and roll each frame as absolute values from one clock, so errors do not add up over
 * time.
 */
#include "game/presentation/Boat.h"

#include "engine/data/Registry.h"

namespace harbour {

void Boat::Start() { orgY = transform().position().y; }

void Boat::Update() {
  const float t = float(time().time);
  engine::Vec3 p = transform().position();
  p.y = orgY + moveDis * std::sin(t * waveSpeed);
  transform().SetPosition(p);
  engine::Vec3 e = transform().localEulerAngles();
  // With waveSpeed 1 the roll peaks near 0.07 s and the height near 1.57 s.
  e.z = 3 * std::sin(t * waveSpeed + 1.5f);
  transform().SetLocalEulerAngles(e);
}

ENGINE_COMPONENT(Boat) {
  r.Field("waveSpeed", &Boat::waveSpeed);
  r.Field("moveDis", &Boat::moveDis);
}

}  // namespace harbour
