#pragma once
// The advertising service of this build: no network. Loads succeed after a short delay (or fail
// when asked to); a shown rewarded video is a full-screen showcase with a countdown, a skip button
// that becomes active after a few seconds and a close button once it has ended; a splash is a
// full-screen card that times out or is skipped. Requests are handled on the service's own
// thread, which raises every callback; the main thread runs them at the start of a frame.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "AdService.h"
#include "gui/GUISystem.h"

class Texture2D;

struct LocalAdOptions {
    float loadDelay = 0.5f;      ///< s from a load request to its result
    float videoSeconds = 10.0f;  ///< s a rewarded video runs
    float skipAfter = 5.0f;      ///< s before its skip button becomes active
    float splashSeconds = 3.0f;  ///< s before a splash times out
    struct Showcase {
        std::string image;    ///< resource path of the picture animated around the ball
        std::string caption;  ///< text shown above it
    };
    std::vector<Showcase> showcases;  ///< one per video shown, in turn
    std::string backdrop;             ///< resource path of the video's backdrop
    std::string ball;                 ///< resource path of the ball picture
    std::string splash;               ///< resource path of the splash card
};

class LocalAdService : public AdService, public ModalLayer {
public:
    /// How a shown advertisement ends without a player: `Manual` waits for input (the default),
    /// `Complete` watches to the end and closes, `Skip` presses skip as soon as it is active.
    enum class Outcome { Manual, Complete, Skip };

    LocalAdService();
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void SetOptions(LocalAdOptions options);
    const LocalAdOptions& options() const { return options_; }
    void SetOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome outcome() const { return outcome_; }
    /// Every load from now on fails with this error (until ClearLoadError).
    void FailLoads(int code, std::string message);
    void ClearLoadError() { failLoads_ = false; }

    // AdService
    void Init(const AdConfig& config, std::shared_ptr<AdPrivacyController> privacy) override;
    bool IsInitialized() const override { return initialized_; }
    void RequestPermissionIfNecessary() override;
    void UploadUserActions(const std::vector<AdUserAction>& actions,
                           std::function<void(bool, int, const std::string&)> done) override;
    std::shared_ptr<RewardVideoAd> CreateRewardVideo(
        const RewardVideoRequest& request, std::shared_ptr<AdRewardLoadListener> listener) override;
    std::shared_ptr<SplashAd> CreateSplash(const SplashRequest& request,
                                           std::shared_ptr<AdSplashLoadListener> listener) override;
    AdShowingState Showing() const override;
    void FrameBegin(float dt) override;

    // ModalLayer: the overlay
    bool ModalActive() const override { return overlay_.kind != AdShowingState::Kind::None; }
    void OnModalGUI() override;

    /// The overlay's buttons, in GUI pixels for the current screen (tests click them).
    Rect SkipOrCloseRect() const;
    Rect ActionBarRect() const;
    bool skipActive() const;
    bool ended() const { return overlay_.ended; }

    /// Back to a fresh service (tests): not initialised, nothing shown, no pending work.
    void Reset();

    // Used by the service's advertisements.
    struct Worker;
    Worker& worker() { return *worker_; }
    /// Main thread: has the service thread raise `fn` (it runs at the next frame's start).
    void Raise(std::function<void()> fn);
    /// Service thread only (its tasks and timers): raises `fn`.
    void RaiseFromService(std::function<void()> fn);
    /// Schedules `fn` on the service thread `delay` s of service time from now.
    void After(float delay, std::function<void()> fn);
    struct LoadResult {
        bool fail;
        int code;
        std::string message;
    };
    LoadResult NextLoadResult() const { return {failLoads_, failCode_, failMessage_}; }
    void BeginReward(std::shared_ptr<AdRewardInteractionListener> listener,
                     const RewardVideoRequest& request);
    void BeginSplash(std::shared_ptr<AdSplashInteractionListener> listener);

private:
    struct Overlay {
        AdShowingState::Kind kind = AdShowingState::Kind::None;
        float elapsed = 0;
        bool ended = false;
        bool fresh = true;  // shown during this frame: the press that opened it is not for it
        int showcase = 0;
        int rewardCount = 0;
        std::string rewardName;
        std::shared_ptr<AdRewardInteractionListener> reward;
        std::shared_ptr<AdSplashInteractionListener> splash;
    };
    void HandleInput();
    void Advance(float dt);
    void SkipOrClose();
    void Hide();
    const Texture2D* Image(const std::string& path);

    std::unique_ptr<Worker> worker_;
    LocalAdOptions options_;
    AdConfig config_;
    std::shared_ptr<AdPrivacyController> privacy_;
    std::atomic<bool> initialized_{false};
    Outcome outcome_ = Outcome::Manual;
    bool failLoads_ = false;
    int failCode_ = 0;
    std::string failMessage_;
    double clock_ = 0;  // s of service time (unscaled frames)
    Overlay overlay_;
    int shownVideos_ = 0;
    std::unique_ptr<Texture2D> white_;
};

namespace Ads {
/// The installed service when it is the local one, else null (the harness's outcome events).
LocalAdService* Local();
}  // namespace Ads
