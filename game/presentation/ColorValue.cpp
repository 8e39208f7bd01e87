/*
 * Works out red from the clock while blinking and from its own last value while fading, then
 * writes it to the renderer if there is one.
 */
#include "game/presentation/ColorValue.h"

#include "engine/data/Registry.h"
#include "engine/render/Renderer.h"

namespace harbour {

void ColorValue::Update() {
  ColorValues& red = _red;
  if (blinkRed) {
    // Time over speed, ping-ponged over colorMax.
    const float span = std::max(red.colorMax, 1e-6f);
    // Speed 3 and colorMax 1 at 4.5 s give t = 1.5, past the peak, so red is 0.5.
    const float t = std::fmod(float(time().time) / std::max(red.speed, 1e-6f), 2 * span);
    red.colorVal = t <= span ? t : 2 * span - t;
  } else {
    // Here a larger speed acts faster, while in the blink it lengthens the wave.
    red.colorVal = engine::Lerp(red.colorVal, 0, std::clamp(time().deltaTime * red.speed, 0.0f, 1.0f));
  }
  if (auto* r = GetComponent<engine::Renderer>()) r->material.color = engine::Color(red.colorVal, 0.5f, 0.5f, 0.5f);
}

ENGINE_COMPONENT(ColorValue) {
  r.Field("blinkBlue", &ColorValue::blinkBlue);
  r.Field("blinkRed", &ColorValue::blinkRed);
  r.Field("blinkGreen", &ColorValue::blinkGreen);
  r.Field("swapBlue", &ColorValue::swapBlue);
  r.Field("swapRed", &ColorValue::swapRed);
  r.Field("swapGreen", &ColorValue::swapGreen);
}

}  // namespace harbour
