/*
 * Keeps one instance across scene loads and offers timed coroutines and scene-name queries. Awake
 * claims the shared slot; DelayAction needs that instance, while the static members work without
 * it.
 */
#include "MyTools.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Time.h"

MyTools::~MyTools() {
    // A duplicate rejected in Awake never owned the slot, so its destruction leaves the survivor's
    // pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

void MyTools::Awake() {
    if (instance_ && instance_ != this && instance_->alive()) {
        Destroy(gameObject);
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject);
}

Coroutine MyTools::LerpValue(float duration, std::function<void(float)> onValueChange) {
    const float start = 0.0f, end = 1.0f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the first value: 5 s at 0.02 s a frame starts at 0.004, not 0. A
        // duration of 0 skips the loop and its division, and reports only 1.
        elapsed += Time::deltaTime;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (onValueChange) onValueChange(start + t * (end - start));
        co_await NextFrame{};
    }
    if (onValueChange) onValueChange(end);
}

void MyTools::DelayAction(float delay, std::function<void()> action) {
    StartCoroutine(DelayRoutine(delay, std::move(action)));
}

Coroutine MyTools::DelayRoutine(float delay, std::function<void()> action) {
    co_await WaitForSeconds(delay);
    if (action) action();
}

std::string MyTools::GetCurrentSceneName() {
    const Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

bool MyTools::IsCurrentScene(const std::string& sceneName) {
    return GetCurrentSceneName() == sceneName;
}

void MyTools::CheckCurrentScene() {
    Log::Info("当前场景: ", GetCurrentSceneName());
    if (IsCurrentScene("MainMenu")) Log::Info("现在在主菜单场景");
}
