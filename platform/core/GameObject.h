#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Object.h"
#include "Transform.h"

class Scene;

/// A named, tagged node of the scene with a Transform and a list of components.
class GameObject : public Object {
public:
    /// Creates an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;
    Transform* const transform;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyQueued_) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyQueued_) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (Transform* ch : transform->children())
            if (auto p = ch->gameObject->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->parent())
            if (auto p = t->gameObject->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Active object with this name, or null.
    static GameObject* Find(const std::string& name);
    /// First active object with this tag in creation order, or null.
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
    /// Every active object with this tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Engine bookkeeping
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Object;
    friend class Transform;
    friend class Component;
    GameObject(const std::string& name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (Transform* ch : transform->children())
            ch->gameObject->CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    float destroyAt_ = -1.0f;
    uint8_t lacks_ = 0;  // per-frame callbacks none of the components has; cleared by a new one
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

/// Active components of type T in the active and persistent scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType();
