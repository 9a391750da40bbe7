#pragma once
// Timed sequences as C++20 coroutines:
//
//   Coroutine Intro() { co_await WaitForSeconds(2); DoThing(); co_await NextFrame{}; }
//   StartCoroutine(Intro());
//
// They resume after Update, on the main thread, and stop when their component's object
// is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

class Component;

enum class WaitKind { NextFrame, ScaledTime, RealTime, Predicate, Routine };

struct CoroutineState {
    bool done = false;
    bool stopped = false;
};

class Coroutine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        float until = 0.0f;
        std::function<bool()> predicate;
        std::shared_ptr<CoroutineState> waitFor;
        std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// Returned by StartCoroutine; may be awaited by another coroutine or passed to StopCoroutine.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<CoroutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().kind = WaitKind::Routine;
        h.promise().waitFor = state_;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<CoroutineState> state_;
};

/// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().kind = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time; frozen while timeScale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the predicate is true (checked once per frame, after Update).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().kind = WaitKind::Predicate;
        h.promise().predicate = predicate;
    }
    void await_resume() const noexcept {}
};
