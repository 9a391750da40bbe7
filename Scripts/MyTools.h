// MyTools: the persistent utility singleton (delayed actions, a 0-to-1 interpolation, scene names).
#pragma once
#include <functional>
#include <string>

#include "core/Component.h"
#include "core/Coroutine.h"

/// Lives from the first scene that holds it to the end of the game; a later copy destroys its
/// own object. Delayed actions run on it, so they survive scene loads.
class MyTools : public Component {
public:
    ~MyTools() override;
    static MyTools* Instance() { return instance_; }

    void Awake() override;

    /// Feeds 0..1 into `onValueChange` over `duration` seconds, one value a frame, then 1 once
    /// more. Run by the caller on a component of its choice.
    static Coroutine LerpValue(float duration, std::function<void(float)> onValueChange);
    /// Runs DelayRoutine on this singleton.
    void DelayAction(float delay, std::function<void()> action);
    /// Waits `delay` seconds of scaled time, then calls `action` when it is set.
    static Coroutine DelayRoutine(float delay, std::function<void()> action);

    static std::string GetCurrentSceneName();
    /// Exact, case-sensitive comparison with the active scene's name.
    static bool IsCurrentScene(const std::string& sceneName);
    /// Logs the active scene's name (and a second line in the main-menu scene).
    static void CheckCurrentScene();

private:
    static inline MyTools* instance_ = nullptr;
};
