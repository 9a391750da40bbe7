#pragma once
#include <cstdint>
#include <memory>
#include <string>

class GameObject;
class Component;

/// Base of everything the scene owns. Carries a name and a liveness token so that
/// non-owning Ref<T> handles turn null when the object is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    uint64_t GetInstanceID() const { return id_; }
    /// True until the object has been destroyed (or is queued and the frame ended).
    bool alive() const { return *token_ != nullptr; }

    /// Queues destruction at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0.0f);
    /// Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    const std::shared_ptr<Object*>& token() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
    uint64_t id_;
};

/// Non-owning handle that reads null once its object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) {
            token_ = static_cast<const Object*>(p)->token();
            ptr_ = p;
        } else {
            token_.reset();
            ptr_ = nullptr;
        }
    }
    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    std::shared_ptr<Object*> token_;
    T* ptr_ = nullptr;
};
