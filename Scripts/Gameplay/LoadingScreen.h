// LoadingScreen: prepares the match scene behind a progress bar, then shows the splash and
// switches over.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Object.h"

class Slider;
struct AsyncOperation;

class LoadingScreen : public Component {
public:
    static constexpr const char* kScene = "Gameplay";
    static constexpr float kFullBeforeSplash = 1.0f;    ///< s the full bar shows before the splash
    static constexpr float kSplashBeforeSwitch = 3.0f;  ///< s, whatever the splash is doing

    Ref<Slider> slider;  ///< scene-authored, 0..1

    static inline LoadingScreen* Current = nullptr;  ///< the loading scene's screen, for the dump
    ~LoadingScreen() override {
        if (Current == this) Current = nullptr;
    }

    void Awake() override { Current = this; }
    void Start() override;
    void ShowSplashAd();
    /// Sets the slider and logs the progress in percent.
    void UpdateLoadingProgress(float progress);
    Coroutine LoadRoutine(std::string sceneName);

    // What the "loading" dump reads.
    float progress() const;
    float sliderValue() const;
    std::optional<float> fullSince() const { return fullSince_; }  ///< Time::time when full
    bool splashShown() const { return splashShown_; }
    bool activated() const { return activated_; }

private:
    std::shared_ptr<AsyncOperation> op_;
    std::optional<float> fullSince_;
    bool splashShown_ = false;
    bool activated_ = false;
};
