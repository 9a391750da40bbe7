#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Coroutine.h"
#include "Object.h"

class GameObject;
class Transform;
class Collision;
class Collider;

/// Behaviour attached to a GameObject. Callbacks follow the frame order in docs/frame-order.md.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    /// `comp->enabled = false` fires OnDisable; reads like a plain bool.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Component* c) : c_(c) {}
        EnabledFlag& operator=(bool v);
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies the value only
        EnabledFlag& operator=(const EnabledFlag& o) { return *this = bool(o); }
        operator bool() const { return v_; }

    private:
        friend class Component;
        Component* c_;
        bool v_ = true;
    };
    EnabledFlag enabled{this};

    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The engine walks every component for these three each frame; the empty defaults mark the
    // component so later frames skip it (an override never reaches them).
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnGUI() { lacks_ |= kLacksGUI; }
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnDestroy() {}

    /// Runs the coroutine up to its first wait now; the rest after Update in later frames.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    /// Calls the method registered under `method` after `delay` seconds of scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    template <class T>
    T* GetComponent() const;

    // Engine bookkeeping
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    /// Makes a method callable by name through Invoke.
    void RegisterInvoke(const std::string& method, std::function<void()> fn);

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    void CallInvoke(const std::string& method);
    std::unordered_map<std::string, std::function<void()>> invokables_;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable fired and not yet matched by OnDisable
    bool destroyQueued_ = false;
    enum : uint8_t { kLacksUpdate = 1, kLacksLateUpdate = 2, kLacksGUI = 4 };
    uint8_t lacks_ = 0;
};
