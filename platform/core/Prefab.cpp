/*
 * Keeps templates in a registry by name and builds object trees from them. The first Register call
 * also hooks templates into Resources, whose loader looks names up in the same registry. The
 * Instantiate overloads all go through Build, which runs the factory, then attaches and places the
 * result.
 */
#include "Prefab.h"

#include <map>
#include <memory>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"

namespace {
std::map<std::string, std::unique_ptr<Prefab>>& Registry() {
    static std::map<std::string, std::unique_ptr<Prefab>> r;
    return r;
}
void EnsureLoader() {
    static bool done = false;
    if (done) return;
    done = true;
    // Prefabs are owned by the registry; the resource cache only needs a non-owning alias.
    Resources::RegisterLoader<Prefab>([](const std::string& path) -> std::unique_ptr<Prefab> {
        // The cache receives a separate Prefab holding a copy of the factory, so Load and Get
        // return different pointers for one name.
        Prefab* p = Prefab::Get(path);
        return p ? std::make_unique<Prefab>(p->name, p->factory) : nullptr;
    });
}
}  // namespace

Prefab* Prefab::Register(const std::string& name, Factory factory) {
    EnsureLoader();
    // Indexing creates an empty slot for a new name. For a known name only the factory is swapped,
    // so Prefab pointers handed out earlier stay valid.
    auto& slot = Registry()[name];
    if (slot)
        slot->factory = std::move(factory);
    else
        slot = std::make_unique<Prefab>(name, std::move(factory));
    return slot.get();
}

Prefab* Prefab::Get(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

static GameObject* Build(const Prefab* prefab, const Vector3* pos, const Quaternion* rot,
                         Transform* parent) {
    if (!prefab || !prefab->factory) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        // The scope covers the parenting and placement as well as the factory, so that Awake sees
        // the tree where it belongs. Placing it after the block would be too late.
        AwakeScope scope;
        go = prefab->factory();
        if (!go) return nullptr;
        if (parent) go->transform->SetParent(parent, false);
        if (pos) go->transform->SetPosition(*pos);
        if (rot) go->transform->SetRotation(*rot);
    }
    return go;
}

GameObject* Instantiate(const Prefab* prefab) {
    return Build(prefab, nullptr, nullptr, nullptr);
}
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation) {
    return Build(prefab, &position, &rotation, nullptr);
}
GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    return Build(prefab, nullptr, nullptr, parent);
}
