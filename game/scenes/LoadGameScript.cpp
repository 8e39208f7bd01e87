#include "game/scenes/LoadGameScript.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

std::string LoadGameScript::levelName;

namespace {
// The engine holds a background load at 0.9 until the switch is allowed; the switch goes
// through once the new scene is in memory and the screen has shown for its minimum time.
constexpr float kSwitchAt = 0.85f;
constexpr float kHeldProgress = 0.9f;
constexpr float kMinimumShowSeconds = 2;
}  // namespace

void LoadGameScript::Start() {
  ChangeScene = false;
  timerVal = 0;
  if (_loadingText) _loadingText->text = "Loading 0 %";
  if (_ProgressBar) _ProgressBar->fillAmount = 0;
  engine::PrefStore::SetInt(keys::kFromLoadingPage, 0);
  levelName = StaticVariables::sv_LoadScene;
  // The scene loads while the screen shows, so the bar has real progress to follow.
  LoadNextScene();
}

void LoadGameScript::LoadNextScene() { StartRoutine(LoadAsync()); }

engine::Routine LoadGameScript::LoadAsync() {
  if (levelName.empty()) co_return;
  _async = world().LoadSceneAsync(levelName);
  _async->allowSceneActivation = false;
  co_await engine::WaitLoad(_async);
}

// The bar shows the slower of the load and the minimum time, and stops at 90 % until the
// switch: it moves from the first frame and never reads 100 % on a screen still waiting.
void LoadGameScript::Update() {
  timerVal += time().unscaledDeltaTime;
  if (ChangeScene || !_async) return;
  float progress = _async->progress;
  float timeShare = std::min(timerVal / kMinimumShowSeconds, 1.0f);
  float loadShare = std::min(progress / kHeldProgress, 1.0f);
  ShowProgress(kHeldProgress * std::min(timeShare, loadShare));
  if (progress >= kSwitchAt && timerVal >= kMinimumShowSeconds) {
    _async->allowSceneActivation = true;
    ChangeScene = true;
  }
}

void LoadGameScript::ShowProgress(float progress) {
  if (_ProgressBar) _ProgressBar->fillAmount = progress;
  if (_loadingText) _loadingText->text = "Loading " + std::to_string(int(progress * 100)) + " %";
}

ENGINE_COMPONENT(LoadGameScript) {
  r.Static("levelName", &LoadGameScript::levelName);
  r.Field("PercentageVale", &LoadGameScript::PercentageVale);
  r.Field("ChangeScene", &LoadGameScript::ChangeScene);
  r.Field("timerVal", &LoadGameScript::timerVal);
  r.Field("targeTimer", &LoadGameScript::targeTimer);
  r.Field("_loadingText", &LoadGameScript::_loadingText);
  r.Field("_ProgressBar", &LoadGameScript::_ProgressBar);
  r.Field("IsRestMenuAnimation", &LoadGameScript::IsRestMenuAnimation);
  r.Op("LoadNextScene", &LoadGameScript::LoadNextScene);
}

}  // namespace harbour
