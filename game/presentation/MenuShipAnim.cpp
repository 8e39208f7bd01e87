/*
 * LeanBack and LeanFront each start a delayed turn and move, then book the other by timer, so the
 * cycle keeps itself going once Start has called LeanBack. The timers do not wait for the tweens,
 * so delays, lengths and timers must be changed together.
 */
#include "game/presentation/MenuShipAnim.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace harbour {

namespace {
// Targets are absolute local angles and places, so the ship leaves its own placement for these.
const engine::Vec3 kBackTurn{351.06f, 153.6526f, 9.72f}, kFrontTurn{351.06f, 155.26f, 357.8f};
const engine::Vec3 kLow{1.88f, -1.9f, 1.82f}, kHigh{1.88f, 0.24f, 1.82f}, kFrontLow{1.88f, -1.9f, 1.3f};

void Turn(engine::GameObject& o, const engine::Vec3& to, float time, float delay) {
  engine::Tween::RotateTo(o, to, {.time = time, .delay = delay, .ease = "linear", .space = engine::Space::Local});
}
void Move(engine::GameObject& o, const engine::Vec3& to, float time, float delay) {
  engine::Tween::MoveTo(o, to, {.time = time, .delay = delay, .ease = "linear", .space = engine::Space::Local});
}
}  // namespace

void MenuShipAnim::Start() {
  Turn(gameObject(), kBackTurn, 0.5f, 0);
  Turn(gameObject(), kFrontTurn, 0.75f, 0.2f);
  Move(gameObject(), kLow, 2, 0.2f);
  LeanBack();
}

void MenuShipAnim::LeanBack() {
  Turn(gameObject(), kBackTurn, 2, 2);
  Move(gameObject(), kHigh, 2, 2);
  // LeanFront is called just as the tweens above begin; its own wait of 1.5 s lets them run first.
  Invoke(&MenuShipAnim::LeanFront, 2);
}

void MenuShipAnim::LeanFront() {
  // This turn ends 6.5 s from here; the next LeanBack comes at 5 s but waits 2 s, so its turn
  // begins at 7.
  Turn(gameObject(), kFrontTurn, 5, 1.5f);
  Move(gameObject(), kFrontLow, 3, 1.5f);
  Invoke(&MenuShipAnim::LeanBack, 5);
}

ENGINE_COMPONENT(MenuShipAnim) {
  r.Op("LeanBack", &MenuShipAnim::LeanBack);
  r.Op("LeanFront", &MenuShipAnim::LeanFront);
}

}  // namespace harbour
