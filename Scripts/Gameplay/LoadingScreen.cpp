/*
 * Loads the match scene in a coroutine while a slider follows the progress, and holds the switch
 * back until the full bar and then the splash have had their time. Start launches that coroutine
 * and requests the ad at once, well before ShowSplashAd asks for it.
 */
#include "LoadingScreen.h"

#include <algorithm>

#include "MyAds/MyAdsManager.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "gui/Slider.h"

void LoadingScreen::Start() {
    StartCoroutine(LoadRoutine(kScene));
    // Without the manager (a scene started on its own) the match still loads, with no splash.
    if (MyAdsManager::Instance && MyAdsManager::Instance->alive())
        MyAdsManager::Instance->LoadSplashAd();
}

void LoadingScreen::ShowSplashAd() {
    splashShown_ = true;
    if (MyAdsManager::Instance && MyAdsManager::Instance->alive())
        MyAdsManager::Instance->ShowSplashAd();
}

void LoadingScreen::UpdateLoadingProgress(float progress) {
    if (Slider* s = slider.get()) s->SetValue(progress);
    Log::Info("加载进度：", progress * 100.0f, "%");
}

// The name is taken by value because the coroutine outlives the call: its frame keeps its own
// copy.
Coroutine LoadingScreen::LoadRoutine(std::string sceneName) {
    op_ = SceneManager::LoadSceneAsync(sceneName);
    if (!op_) co_return;  // not in the build: the scene manager has said so
    op_->allowSceneActivation = false;
    while (!op_->isDone) {
        const float p = op_->progress;
        // A load progress of 0.9 counts as a full bar, so 0.45 shows as 0.5.
        UpdateLoadingProgress(std::clamp(p / 0.9f, 0.0f, 1.0f));
        if (p >= 0.9f) {
            if (Slider* s = slider.get()) s->SetValue(1.0f);
            fullSince_ = Time::time;
            // If the load is ready at 10 s, the splash comes at 11 s and the switch is allowed at
            // 14 s.
            co_await WaitForSeconds(kFullBeforeSplash);
            ShowSplashAd();
            co_await WaitForSeconds(kSplashBeforeSwitch);
            op_->allowSceneActivation = true;
            activated_ = true;
        }
        co_await NextFrame{};
    }
}

float LoadingScreen::progress() const {
    return op_ ? op_->progress : 0.0f;
}

float LoadingScreen::sliderValue() const {
    const Slider* s = slider.get();
    return s ? s->normalizedValue() : 0.0f;
}
