/*
 * Implements the enabled switch, tag queries, coroutines and calls by name that a component
 * offers. Timers and running coroutines are held by the Engine; a component keeps only its table
 * of named functions, which the Engine reaches through CallInvoke when a timer is due.
 */
#include "Component.h"

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

Component::Component() = default;
Component::~Component() = default;

Component::EnabledFlag& Component::EnabledFlag::operator=(bool v) {
    if (v == v_) return *this;
    v_ = v;
    // Reported before the activity check, since a component enabled under an inactive object may
    // still be waiting for its Start.
    if (v) Engine::Get().NoteStartable();
    Component* c = c_;
    // Only the value is stored in these cases; ResumeAwake reads it later to decide on OnEnable.
    if (!c->gameObject || !c->gameObject->activeInHierarchy() || !c->awoken_) return *this;
    if (v && !c->enabledCalled_) {
        // Set before the callback, so that an OnEnable which disables the component again still
        // gets its matching OnDisable.
        c->enabledCalled_ = true;
        c->OnEnable();
    } else if (!v && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    return *this;
}

bool Component::isActiveAndEnabled() const {
    return enabled && gameObject && gameObject->activeInHierarchy() && !destroyQueued_;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject ? gameObject->tag : none;
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject && gameObject->tag == t;
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // A refused routine has not run at all, as coroutines begin suspended; awaiting the empty
    // handle continues at once.
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '",
                     gameObject ? gameObject->name : "", "' is inactive");
        return {};
    }
    return Engine::Get().StartCoroutine(this, std::move(routine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    Engine::Get().StopCoroutine(handle);
}

void Component::StopAllCoroutines() {
    Engine::Get().StopCoroutinesOf(this);
}

void Component::RegisterInvoke(const std::string& method, std::function<void()> fn) {
    invokables_[method] = std::move(fn);
}

void Component::Invoke(const std::string& method, float delay) {
    // RunScheduler rearms a timer only when its repeat is above zero, so -1 fires once.
    InvokeRepeating(method, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    if (!invokables_.count(method)) {
        Log::Warning("Invoke: ", gameObject ? gameObject->name : "", " has no method named '",
                     method, "'");
        return;
    }
    Engine::Get().AddInvoke(this, method, delay, repeatRate);
}

void Component::CancelInvoke() {
    Engine::Get().CancelInvoke(this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    Engine::Get().CancelInvoke(this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
    return Engine::Get().IsInvoking(this, method);
}

void Component::CallInvoke(const std::string& method) {
    auto it = invokables_.find(method);
    if (it != invokables_.end()) it->second();
}
