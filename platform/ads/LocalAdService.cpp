/*
 * Plays reward videos and splashes as a full-screen overlay, with a service thread that delivers
 * load results and listener callbacks. The main thread owns the overlay and the clock; FrameBegin
 * handles input, advances the overlay, moves the clock on and waits for the service thread to
 * catch up. A callback therefore travels from Raise or a timer through the Worker into the
 * callback queue, which is run right after FrameBegin. Loading an ad only sets a timer and a
 * shared state; showing it fills overlay_, which stays until it is skipped, closed or, for a
 * splash, timed out.
 */
#include "LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"
#include "render/Texture2D.h"

// ---------------------------------------------------------------------------------------------
// The service thread. The main thread submits tasks; timers run on the service's clock, which
// the main thread moves on once per frame and waits for, so a run is the same every time.

struct LocalAdService::Worker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stop = false;
    bool submitted = false;  // main thread: tasks since the last sync
    // Service thread only.
    double now = 0;
    // `seq` breaks ties: two timers due at the same moment run in the order they were added.
    struct Timer {
        double at;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;
    uint64_t seq = 0;
    // Mirrors timers.size() so that Sync can check for pending timers from the main thread without
    // touching the vector, which belongs to the service thread.
    std::atomic<int> timerCount{0};

    // Tasks already queued still run, because Loop returns only once the queue is empty. Timers
    // that are not yet due are dropped without firing.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Submit(std::function<void()> fn) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The thread starts with the first task. It blocks on the mutex held here until that
            // task is in the queue.
            if (!thread.joinable()) thread = std::thread([this] { Loop(); });
            tasks.push_back(std::move(fn));
        }
        submitted = true;
        wake.notify_one();
    }
    void Loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stop || !tasks.empty(); });
                if (tasks.empty()) return;  // stopping with nothing left
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            // Run with the mutex released, so the main thread can go on submitting meanwhile.
            task();
        }
    }
    /// Service thread: runs every timer due by `t`, earliest first, then those they added.
    void RunDue(double t) {
        now = t;
        for (;;) {
            auto due = std::min_element(timers.begin(), timers.end(), [](auto& a, auto& b) {
                return a.at < b.at || (a.at == b.at && a.seq < b.seq);
            });
            if (due == timers.end() || due->at > now) break;
            // The closure is moved out and its timer erased before the call, so nothing here still
            // points into the vector if the closure changes it. The search then starts afresh.
            auto fn = std::move(due->fn);
            timers.erase(due);
            timerCount = int(timers.size());
            fn();
        }
    }
    /// Main thread: moves the clock on and waits until everything submitted so far has run.
    void Sync(double t) {
        // Called once per frame. Testing `submitted` as well matters, since a task that adds a
        // timer may not have run yet and timerCount would still read 0.
        if (!submitted && timerCount.load() == 0) return;  // idle: no hand-over needed
        submitted = false;
        std::promise<void> done;
        std::future<void> ready = done.get_future();
        // Tasks run first in, first out, so everything submitted earlier, including new timers, is
        // handled before RunDue looks for due ones.
        Submit([this, t, &done] {
            RunDue(t);
            done.set_value();
        });
        // Submit has just set the flag for the Sync task itself, which is waited for below. Left
        // set, it would force a hand-over on every later idle frame.
        submitted = false;
        ready.wait();
    }
};

// ---------------------------------------------------------------------------------------------
// Advertisements

namespace {
// Failed and Loaded both allow another Load; Disposed is final.
enum State { Created, Loading, Loaded, Failed, Disposed };

template <class Listener, class Request>
struct LocalAd {
    LocalAdService* service;
    Request request;
    std::shared_ptr<Listener> listener;
    // Shared with the pending load timer, so the ad object may be destroyed before its result
    // arrives.
    std::shared_ptr<std::atomic<int>> state = std::make_shared<std::atomic<int>>(Created);
    bool loaded() const { return *state == Loaded; }

    /// Loads after the service's delay, with the result decided when asked (as a server would);
    /// `onLoaded(listener)` announces a success on the main thread, a failure raises OnError.
    template <class OnLoaded>
    void Load(OnLoaded onLoaded) {
        if (*state == Disposed) return;
        *state = Loading;
        // The result is fixed here on the main thread, so changing the failure settings during the
        // delay does not affect a load already under way.
        auto result = service->NextLoadResult();
        LocalAdService* s = service;
        s->After(s->options().loadDelay, [s, st = state, l = listener, result, onLoaded] {
            int loading = Loading;  // a Dispose on the main thread meanwhile wins
            // Only the first result to find the state at Loading counts. If Load is called twice
            // before the delay is over, the second timer finds Loaded or Failed and tells the
            // listener nothing.
            if (!st->compare_exchange_strong(loading, result.fail ? Failed : Loaded)) return;
            if (!l) return;
            if (result.fail)
                s->RaiseFromService([l, result] { l->OnError(result.code, result.message); });
            else
                s->RaiseFromService([l, onLoaded] { onLoaded(*l); });
        });
    }
};

class LocalRewardVideo : public RewardVideoAd {
public:
    LocalRewardVideo(LocalAdService* s, RewardVideoRequest r,
                     std::shared_ptr<AdRewardLoadListener> l)
        : ad_{s, std::move(r), std::move(l)} {}
    void Load() override {
        // Both events go out in one queued call, loaded first and cached straight after.
        ad_.Load([](AdRewardLoadListener& l) {
            l.OnRewardVideoAdLoad();
            l.OnRewardVideoCached();
        });
    }
    void Show(std::shared_ptr<AdRewardInteractionListener> listener) override {
        if (!ad_.loaded() || ad_.service->ModalActive()) {
            // Raised through the queue, so the listener is not called from inside Show.
            if (listener) ad_.service->Raise([listener] { listener->OnVideoError(); });
            return;
        }
        // The state stays Loaded, so the same ad can be shown again until it is disposed or
        // reloaded.
        ad_.service->BeginReward(std::move(listener), ad_.request);
    }
    // Blocks later shows and discards a pending load, but does not close a video already on
    // screen: the overlay has its own copy of what it needs.
    void Dispose() override { *ad_.state = Disposed; }
    bool IsLoaded() const override { return ad_.loaded(); }

private:
    LocalAd<AdRewardLoadListener, RewardVideoRequest> ad_;
};

class LocalSplash : public SplashAd {
public:
    LocalSplash(LocalAdService* s, SplashRequest r, std::shared_ptr<AdSplashLoadListener> l)
        : ad_{s, std::move(r), std::move(l)} {}
    void Load() override {
        ad_.Load([](AdSplashLoadListener& l) { l.OnSplashAdLoad(); });
    }
    void Show(std::shared_ptr<AdSplashInteractionListener> listener) override {
        // A splash that is not there is simply not shown: nothing to report to the player.
        if (!ad_.loaded() || ad_.service->ModalActive()) return;
        ad_.service->BeginSplash(std::move(listener));
    }
    void Dispose() override { *ad_.state = Disposed; }
    bool IsLoaded() const override { return ad_.loaded(); }

private:
    LocalAd<AdSplashLoadListener, SplashRequest> ad_;
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// The service

LocalAdService::LocalAdService() : worker_(std::make_unique<Worker>()) {}

LocalAdService::~LocalAdService() {
    // Clears the modal layer only if it is this service, so another layer set since then stays.
    if (auto* gui = GUISystem::Current(); gui && gui->modalLayer() == this)
        gui->SetModalLayer(nullptr);
    worker_.reset();  // joins the thread before the rest goes
}

void LocalAdService::SetOptions(LocalAdOptions options) {
    options_ = std::move(options);
}

void LocalAdService::FailLoads(int code, std::string message) {
    failLoads_ = true;
    failCode_ = code;
    failMessage_ = std::move(message);
}

void LocalAdService::Reset() {
    worker_.reset();  // finishes and joins the old thread before its callbacks are dropped
    worker_ = std::make_unique<Worker>();
    callbacks().Clear();
    initialized_ = false;
    outcome_ = Outcome::Manual;
    failLoads_ = false;
    // Timers hold absolute times on this clock, so it can go back to 0 only because the old Worker
    // and its timers are gone.
    clock_ = 0;
    overlay_ = {};
    shownVideos_ = 0;
    privacy_.reset();
}

// Main thread. Going through the service thread keeps callbacks in the order they were raised;
// when called during FrameBegin they still run in that frame, as Sync waits for them.
void LocalAdService::Raise(std::function<void()> fn) {
    worker_->Submit([this, fn = std::move(fn)]() mutable { RaiseFromService(std::move(fn)); });
}

// Service thread: posts directly to the main-thread queue, without another trip through the
// Worker.
void LocalAdService::RaiseFromService(std::function<void()> fn) {
    callbacks().Post(std::move(fn));
}

void LocalAdService::After(float delay, std::function<void()> fn) {
    // An absolute time: with the clock at 2.0 s and a delay of 0.5 s the timer fires in the first
    // frame whose clock reaches 2.5 s. A negative delay counts as 0.
    double at = clock_ + std::max(0.0f, delay);
    // Captures the Worker itself, since worker_ is already null while reset() lets the old thread
    // finish its tasks.
    worker_->Submit([w = worker_.get(), at, fn = std::move(fn)]() mutable {
        w->timers.push_back({at, w->seq++, std::move(fn)});
        w->timerCount = int(w->timers.size());
    });
}

void LocalAdService::Init(const AdConfig& config, std::shared_ptr<AdPrivacyController> privacy) {
    config_ = config;
    privacy_ = std::move(privacy);
    initialized_ = true;
    if (config_.debug) Log::Info("Local ad service initialised: ", config_.Describe());
}

void LocalAdService::RequestPermissionIfNecessary() {
    // Nothing on this platform asks the player; the privacy controller has already refused.
}

void LocalAdService::UploadUserActions(const std::vector<AdUserAction>& actions,
                                       std::function<void(bool, int, const std::string&)> done) {
    if (!done) return;
    // Success and count are taken now, not at delivery. Three actions after Init give done(true,
    // 0, "3 actions"); before Init the answer is done(false, 4000, "not initialised").
    bool ok = initialized_;
    size_t n = actions.size();
    worker_->Submit([this, ok, n, done = std::move(done)] {
        RaiseFromService([ok, n, done] {
            done(ok, ok ? 0 : 4000, ok ? std::to_string(n) + " actions" : "not initialised");
        });
    });
}

std::shared_ptr<RewardVideoAd> LocalAdService::CreateRewardVideo(
    const RewardVideoRequest& request, std::shared_ptr<AdRewardLoadListener> listener) {
    return std::make_shared<LocalRewardVideo>(this, request, std::move(listener));
}

std::shared_ptr<SplashAd> LocalAdService::CreateSplash(
    const SplashRequest& request, std::shared_ptr<AdSplashLoadListener> listener) {
    return std::make_shared<LocalSplash>(this, request, std::move(listener));
}

AdShowingState LocalAdService::Showing() const {
    AdShowingState s;
    s.kind = overlay_.kind;
    float length = overlay_.kind == AdShowingState::Kind::Splash ? options_.splashSeconds
                                                                 : options_.videoSeconds;
    // Clamped because a finished video stays up until it is closed and `elapsed` keeps growing
    // past its length.
    if (s.kind != AdShowingState::Kind::None)
        s.remaining = std::max(0.0f, length - overlay_.elapsed);
    return s;
}

void LocalAdService::BeginReward(std::shared_ptr<AdRewardInteractionListener> listener,
                                 const RewardVideoRequest& request) {
    // Starts from a blank overlay, then copies the reward out of the request, so the ad object
    // need not outlive the video.
    overlay_ = {};
    overlay_.kind = AdShowingState::Kind::Reward;
    overlay_.reward = std::move(listener);
    overlay_.rewardCount = request.rewardCount;
    overlay_.rewardName = request.rewardName;
    // Showcases take turns: with three of them, successive videos use 0, 1, 2, 0. An empty list
    // gives 0, and OnModalGUI tests for emptiness before indexing.
    overlay_.showcase =
        options_.showcases.empty() ? 0 : shownVideos_ % int(options_.showcases.size());
    ++shownVideos_;
    // Without a GUI the overlay still runs from FrameBegin, where keys, pad or a preset outcome
    // can close it.
    if (auto* gui = GUISystem::Current()) gui->SetModalLayer(this);
    if (auto l = overlay_.reward) Raise([l] { l->OnAdShow(); });
}

void LocalAdService::BeginSplash(std::shared_ptr<AdSplashInteractionListener> listener) {
    overlay_ = {};
    overlay_.kind = AdShowingState::Kind::Splash;
    overlay_.splash = std::move(listener);
    if (auto* gui = GUISystem::Current()) gui->SetModalLayer(this);
    if (auto l = overlay_.splash) Raise([l] { l->OnAdShow(); });
}

// With skipAfter at 5 s, a video can be skipped from 5.0 s on. One that has ended can be closed
// even if it is shorter than skipAfter, and a splash can be skipped at once.
bool LocalAdService::skipActive() const {
    switch (overlay_.kind) {
        case AdShowingState::Kind::Reward:
            return overlay_.ended || overlay_.elapsed >= options_.skipAfter;
        case AdShowingState::Kind::Splash:
            return true;
        default:
            return false;
    }
}

// Used for both drawing and hit testing, so the visible button and its click area always agree. At
// 1280x720 it is 217.6 by 72 pixels, starting at (1024, 28.8).
Rect LocalAdService::SkipOrCloseRect() const {
    float w = float(Screen::width), h = float(Screen::height);
    return Rect(w * 0.80f, h * 0.04f, w * 0.17f, h * 0.10f);
}

Rect LocalAdService::ActionBarRect() const {
    float w = float(Screen::width), h = float(Screen::height);
    return Rect(w * 0.34f, h * 0.80f, w * 0.32f, h * 0.11f);
}

// Wipes the overlay together with its listener, so callers copy out what they still need first.
void LocalAdService::Hide() {
    overlay_ = {};
    if (auto* gui = GUISystem::Current(); gui && gui->modalLayer() == this)
        gui->SetModalLayer(nullptr);
}

/// The one button of the overlay: skip while the video runs (once active), close once it ended.
void LocalAdService::SkipOrClose() {
    if (!skipActive()) return;
    if (overlay_.kind == AdShowingState::Kind::Reward) {
        auto l = overlay_.reward;
        bool finished = overlay_.ended;
        Hide();
        if (l)
            Raise([l, finished] {
                // A skipped video reports the skip, then the close, and brings no reward. For a
                // finished one only the close is left, as Advance has already raised completion
                // and reward.
                if (!finished) l->OnSkippedVideo();
                l->OnAdClose();
            });
    } else {
        auto l = overlay_.splash;
        Hide();
        if (l) Raise([l] { l->OnAdSkip(); });
    }
}

void LocalAdService::HandleInput() {
    // Keyboard and pad: the one button.
    static const KeyCode kKeys[] = {KeyCode::Escape,    KeyCode::Return, KeyCode::Space,
                                    KeyCode::Backspace, KeyCode::Z,      KeyCode::C};
    static const PadButton kButtons[] = {PadButton::A, PadButton::B, PadButton::Start,
                                         PadButton::Back};
    bool key = false;
    for (KeyCode k : kKeys) key = key || Input::GetKeyDown(k);
    for (PadButton b : kButtons) key = key || Input::GetPadButtonDown(b);
    // Mouse and touch, through the GUI's press-and-release test.
    GUISystem* gui = GUISystem::Current();
    // One click goes to one target: the button first, then the action bar, then the rest of the
    // screen. The full-screen test comes last because its rectangle contains the other two.
    bool button = gui && gui->ModalClickedIn(SkipOrCloseRect());
    bool bar = gui && !button && gui->ModalClickedIn(ActionBarRect());
    bool card = gui && !button && !bar &&
                gui->ModalClickedIn(Rect(0, 0, float(Screen::width), float(Screen::height)));
    // A click on the button before skipping is allowed ends here without effect; it does not count
    // as a click on the ad.
    if (key || button) {
        SkipOrClose();
    } else if (overlay_.kind == AdShowingState::Kind::Reward && (bar || card)) {
        if (auto l = overlay_.reward) Raise([l] { l->OnAdVideoBarClick(); });
    } else if (overlay_.kind == AdShowingState::Kind::Splash && (bar || card)) {
        if (auto l = overlay_.splash) Raise([l] { l->OnAdClicked(); });
    }
}

void LocalAdService::Advance(float dt) {
    if (overlay_.kind == AdShowingState::Kind::None) return;
    overlay_.elapsed += dt;
    if (overlay_.kind == AdShowingState::Kind::Reward) {
        // `ended` is set once, so the reward is raised once however long the finished video stays
        // open.
        if (!overlay_.ended && overlay_.elapsed >= options_.videoSeconds) {
            overlay_.ended = true;
            auto l = overlay_.reward;
            int count = overlay_.rewardCount;
            std::string name = overlay_.rewardName;
            if (l)
                Raise([l, count, name] {
                    l->OnVideoComplete();
                    // The reward is granted when the video ends, not when it is closed, and
                    // repeats the count and name from the request.
                    l->OnRewardVerify(true, count, name);
                });
        }
    } else if (overlay_.elapsed >= options_.splashSeconds) {
        // Unlike a video, a splash closes itself when its time is up.
        auto l = overlay_.splash;
        Hide();
        if (l) Raise([l] { l->OnAdTimeOver(); });
    }
}

void LocalAdService::FrameBegin(float dt) {
    if (ModalActive()) {
        // Input is ignored while the overlay is fresh, so the press that opened the ad cannot also
        // work its button.
        if (!overlay_.fresh) HandleInput();
        overlay_.fresh = false;
        Input::ConsumePresses();  // the game beneath sees none of them
        // Asked again because HandleInput may just have closed the overlay.
        if (ModalActive()) {
            // A video ends in Advance, below this test, so a preset Complete closes it one frame
            // later, after the reward callbacks have run. A splash never sets `ended`: under
            // Complete it runs out its time, under Skip it closes at once.
            const bool watched = outcome_ == Outcome::Complete && overlay_.ended;
            const bool skipped = outcome_ == Outcome::Skip && skipActive() && !overlay_.ended;
            if (watched || skipped) SkipOrClose();
        }
        Advance(dt);
    }
    // The clock moves even with no ad on screen, so loads finish during play.
    clock_ += dt;
    // Must come last: it flushes what the steps above raised into the queue, which is run as soon
    // as this returns.
    worker_->Sync(clock_);
}

// ---------------------------------------------------------------------------------------------
// Drawing. Rectangles in GUI pixels, laid out as fractions of the screen.

const Texture2D* LocalAdService::Image(const std::string& path) {
    return path.empty() ? nullptr : Resources::Load<Texture2D>(path);
}

void LocalAdService::OnModalGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    // Made at the first draw and kept; `fill` tints it to paint any solid rectangle, then resets
    // GUI::color so later images are not tinted.
    if (!white_) white_ = std::make_unique<Texture2D>(4, 4);
    auto fill = [&](const Rect& r, const Color& c) {
        GUI::color = c;
        GUI::DrawTexture(r, white_.get());
        GUI::color = Color::white();
    };
    GUIStyle text = GUI::CurrentSkin().label;
    text.alignment = TextAnchor::MiddleCenter;
    text.normal.textColor = Color::white();
    auto label = [&](const Rect& r, const std::string& s, float size) {
        GUIStyle st = text;
        // Sizes are fractions of the screen height: 0.045 at 720 gives 32, and 8 is the floor for
        // very small windows.
        st.fontSize = std::max(8, int(H * size));
        GUI::Label(r, GUIContent(s), st);
    };
    const float t = overlay_.elapsed;
    const Rect button = SkipOrCloseRect();

    if (overlay_.kind == AdShowingState::Kind::Splash) {
        fill(Rect(0, 0, W, H), Color(1.0f, 0.76f, 0.42f, 1));
        GUI::DrawTexture(Rect(0, 0, W, H), Image(options_.splash), ScaleMode::ScaleAndCrop);
        fill(button, Color(0, 0, 0, 0.45f));
        // Rounded up, so a 5 s splash at 1.2 s shows 4, and 0 appears only when no time is left.
        int left = int(std::ceil(std::max(0.0f, options_.splashSeconds - t)));
        label(button, "跳过 " + std::to_string(left), 0.045f);
        return;
    }

    // The showcase: a ball crossing the pitch in arcs, its power-up blooming around it.
    fill(Rect(0, 0, W, H), Color(0.05f, 0.06f, 0.18f, 1));
    GUI::DrawTexture(Rect(0, 0, W, H), Image(options_.backdrop), ScaleMode::ScaleAndCrop);
    const LocalAdOptions::Showcase* show =
        options_.showcases.empty() ? nullptr : &options_.showcases[size_t(overlay_.showcase)];
    const Texture2D* fx = show ? Image(show->image) : nullptr;
    const Texture2D* ball = Image(options_.ball);
    const float size = H * 0.2f;
    auto at = [&](float s) {
        // One crossing takes 3 s and then starts over. Halfway, at 1.5 s, the ball is at 0.5 of
        // the width and at the top of its arc, 0.34 of the height. Times before the start count as
        // 0, so the early trail gathers at the starting point.
        float phase = std::fmod(std::max(0.0f, s), 3.0f) / 3.0f;
        return Vector2(W * (0.12f + 0.76f * phase),
                       H * (0.62f - 0.28f * std::sin(phase * 3.14159265f)));
    };
    for (int k = 6; k >= 1; --k) {  // the trail, oldest faintest
        // Each step lies 0.07 s further back, smaller and fainter: k = 6 is 0.42 s behind at 0.42
        // of the ball size, k = 1 has 0.82 of it. Drawing from the oldest puts newer images on
        // top.
        Vector2 p = at(t - 0.07f * float(k));
        float s = size * (0.9f - 0.08f * float(k));
        GUI::color = Color(1, 1, 1, 0.55f * (1.0f - float(k) / 7.0f));
        GUI::DrawTexture(Rect(p.x - s / 2, p.y - s / 2, s, s), fx);
    }
    Vector2 p = at(t);
    // Pulses between 1.55 and 2.05 times the ball size.
    float bloom = size * (1.8f + 0.25f * std::sin(t * 7.0f));
    GUI::color = Color(1, 1, 1, 0.9f);
    GUI::DrawTexture(Rect(p.x - bloom / 2, p.y - bloom / 2, bloom, bloom), fx);
    GUI::color = Color::white();
    GUI::DrawTexture(Rect(p.x - size / 2, p.y - size / 2, size, size), ball);
    if (show) label(Rect(0, H * 0.14f, W, H * 0.12f), show->caption, 0.08f);

    // Countdown, progress, the skip or close button and the action bar.
    float left = std::max(0.0f, options_.videoSeconds - t);
    Rect pill(W * 0.03f, H * 0.04f, W * 0.15f, H * 0.10f);
    fill(pill, Color(0, 0, 0, 0.5f));
    label(pill, overlay_.ended ? "奖励已获得" : std::to_string(int(std::ceil(left))) + " 秒",
          0.045f);
    fill(Rect(0, H * 0.985f, W, H * 0.015f), Color(1, 1, 1, 0.25f));
    // Drawn over the pale track; the width is capped because t runs on after the end.
    fill(Rect(0, H * 0.985f, W * std::min(1.0f, t / options_.videoSeconds), H * 0.015f),
         Color(1.0f, 0.82f, 0.25f, 1));
    // Tested before skipActive(), which is also true once the video has ended.
    if (overlay_.ended) {
        fill(button, Color(0.85f, 0.2f, 0.2f, 0.9f));
        label(button, "关闭 X", 0.05f);
    } else if (skipActive()) {
        fill(button, Color(0, 0, 0, 0.55f));
        label(button, "跳过", 0.05f);
    } else {
        fill(button, Color(0, 0, 0, 0.3f));
        // At least 1 here, since this branch runs only while t is below skipAfter: 5 s at 2.3 s
        // shows 3.
        int wait = int(std::ceil(options_.skipAfter - t));
        GUIStyle st = text;
        st.fontSize = std::max(8, int(H * 0.035f));
        st.normal.textColor = Color(1, 1, 1, 0.6f);
        GUI::Label(button, GUIContent(std::to_string(wait) + " 秒后可跳过"), st);
    }
    fill(ActionBarRect(), Color(0.18f, 0.5f, 0.93f, 0.92f));
    label(ActionBarRect(), "了解更多", 0.05f);
}

// ---------------------------------------------------------------------------------------------

LocalAdService* Ads::Local() {
    // Null when no service is installed or when the installed one is of another type, so callers
    // must check.
    return dynamic_cast<LocalAdService*>(Ads::Service());
}
