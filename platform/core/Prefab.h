#pragma once
// Templates: factory functions registered by name that build a fresh object tree.
#include <functional>
#include <string>

#include "Math.h"

class GameObject;
class Transform;

class Prefab {
public:
    using Factory = std::function<GameObject*()>;
    Prefab(std::string n, Factory f) : name(std::move(n)), factory(std::move(f)) {}
    std::string name;
    Factory factory;

    /// Registers (or replaces) a template; also reachable as Resources::Load<Prefab>(name).
    static Prefab* Register(const std::string& name, Factory factory);
    static Prefab* Get(const std::string& name);
};

/// Builds the template's tree, places it, then runs Awake of the new tree.
GameObject* Instantiate(const Prefab* prefab);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(const Prefab* prefab, Transform* parent);
