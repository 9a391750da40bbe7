#pragma once
// The advertising service the game talks to: initialise with a configuration and a privacy
// controller, report user actions, create, load, show and dispose rewarded videos and splashes.
// A service raises its callbacks on its own thread; they are queued and run on the main thread
// at the start of a frame (AdsSystem, see docs/frame-order.md), so listeners may touch the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// A value that must never reach a log line or a dump: it has no stream or JSON conversion, and
/// the only text form is masked.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }
    /// The value itself, for the service that needs it. Never log what this returns.
    const std::string& Reveal() const { return value_; }
    /// "(not set)" or "****** (64 characters)": enough to check a file was read.
    std::string Masked() const;

private:
    std::string value_;
};

/// Account settings handed over once at initialisation.
struct AdConfig {
    std::string appId;
    std::string appName;
    Secret mediaKey;
    bool debug = false;
    std::string mediaVersion;
    std::string channel;
    Secret clientId;
    std::string extraData;  ///< "" = none
    bool shakeToOpen = false;

    /// One line naming every setting, secrets masked.
    std::string Describe() const;
};

/// What the service may use of the device and the player. Every answer is the game's.
class AdPrivacyController {
public:
    virtual ~AdPrivacyController() = default;
    virtual bool CanUseLocation() const = 0;
    virtual bool CanUsePhoneState() const = 0;
    virtual bool CanUseWifiState() const = 0;
    virtual bool CanUseWriteExternal() const = 0;
    virtual bool AppListAllowed() const = 0;
    virtual bool CanUseAndroidId() const = 0;
    virtual bool HasLocation() const = 0;  ///< false: no location is supplied
    virtual std::string DevImei() const = 0;
    virtual std::string DevOaid() const = 0;  ///< "" = none
    virtual bool HasUserProfile() const = 0;
};

/// One record of what the player did, for the service's targeting.
struct AdUserAction {
    int type = 0;
    int64_t timeMs = 0;  ///< ms since 1970-01-01
    int amount = 0;
    int winState = 0;
};

struct RewardVideoRequest {
    std::string slotId;
    std::string extraData;
    std::string userId;
    std::string rewardName;
    int rewardCount = 0;
    bool horizontal = true;
};

struct SplashRequest {
    std::string slotId;
    std::string extraData;
    std::string userId;
    bool horizontal = true;
};

class AdRewardLoadListener {
public:
    virtual ~AdRewardLoadListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRewardVideoAdLoad() {}
    virtual void OnRewardVideoCached() {}
};

class AdRewardInteractionListener {
public:
    virtual ~AdRewardInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool /*verified*/, int /*amount*/, const std::string& /*name*/) {}
    virtual void OnSkippedVideo() {}
};

class AdSplashLoadListener {
public:
    virtual ~AdSplashLoadListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnSplashAdLoad() {}
};

class AdSplashInteractionListener {
public:
    virtual ~AdSplashInteractionListener() = default;
    virtual void OnAdClicked() {}
    virtual void OnAdShow() {}
    virtual void OnAdSkip() {}
    virtual void OnAdTimeOver() {}
};

class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void Load() = 0;
    /// Shows the video full-screen; an ad that has not loaded raises OnVideoError instead.
    virtual void Show(std::shared_ptr<AdRewardInteractionListener> listener) = 0;
    virtual void Dispose() = 0;
    virtual bool IsLoaded() const = 0;
};

class SplashAd {
public:
    virtual ~SplashAd() = default;
    virtual void Load() = 0;
    virtual void Show(std::shared_ptr<AdSplashInteractionListener> listener) = 0;
    virtual void Dispose() = 0;
    virtual bool IsLoaded() const = 0;
};

/// Callbacks raised on any thread, run in order on the main thread by RunPending.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    /// Runs what was queued before the call; callbacks queued meanwhile wait for the next frame.
    size_t RunPending();
    size_t size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

/// What is on screen, for the harness.
struct AdShowingState {
    enum class Kind { None, Reward, Splash } kind = Kind::None;
    float remaining = 0;  ///< s of the video or the splash still to run
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Init(const AdConfig& config, std::shared_ptr<AdPrivacyController> privacy) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    /// `done(ok, code, message)` is raised like every other callback.
    virtual void UploadUserActions(const std::vector<AdUserAction>& actions,
                                   std::function<void(bool, int, const std::string&)> done) = 0;
    virtual std::shared_ptr<RewardVideoAd> CreateRewardVideo(
        const RewardVideoRequest& request, std::shared_ptr<AdRewardLoadListener> listener) = 0;
    virtual std::shared_ptr<SplashAd> CreateSplash(
        const SplashRequest& request, std::shared_ptr<AdSplashLoadListener> listener) = 0;
    virtual AdShowingState Showing() const { return {}; }

    /// Main thread, start of every frame: the service's own per-frame work (overlay input,
    /// clocks), before the queue is run. `dt` is unscaled: ads run while a match is paused.
    virtual void FrameBegin(float /*dt*/) {}
    MainThreadQueue& callbacks() { return callbacks_; }

private:
    MainThreadQueue callbacks_;
};

/// The settings the game's bridge builds its configuration and requests from (read from the
/// configuration file at start-up; see docs/ads.md).
struct AdSettings {
    AdConfig config;
    std::string rewardSlotId;
    std::string splashSlotId;
    std::string userId;
    std::string rewardName;
    int rewardCount = 0;
    std::string requestExtra;

    /// Names every setting for a log line, secrets masked.
    std::string Describe() const;
};

namespace Ads {
/// The installed service, or null.
AdService* Service();
void Install(AdService* service);
AdSettings& Settings();
}  // namespace Ads
