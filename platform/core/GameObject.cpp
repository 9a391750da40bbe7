/*
 * Creates game objects, attaches components to them and carries activation changes down the
 * transform tree. Attach and RefreshActive share each component's awoken_ and enabledCalled_
 * flags, so Awake runs once and OnEnable alternates with OnDisable. While the engine has Awake
 * suspended, both queue the object instead of calling Awake and OnEnable. The static lookups scan
 * the persistent scene before the active one.
 */
#include "GameObject.h"

#include "Engine.h"
#include "Log.h"

GameObject::GameObject(const std::string& n, Scene* scene)
    : transform(new Transform(this)), scene_(scene) {
    name = n;
}

GameObject::~GameObject() {
    // Components go before the transform they point to; left to member destruction, they would
    // outlive it.
    components_.clear();
    delete transform;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& e = Engine::Get();
    // A child joins its parent's scene; without a parent, an active scene must exist.
    Scene* scene = parent ? parent->gameObject->scene_ : e.SceneForNewObject();
    auto* go = new GameObject(name, scene);
    scene->objects_.emplace_back(go);
    scene->Added(go);
    if (parent) go->transform->SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject = this;
    raw->transform = transform;
    components_.push_back(std::move(c));
    // The new component may have callbacks the others lack, so the mask restarts: with lacks_ at
    // 5, the scene is told 5 and the object keeps 0.
    const uint8_t lacked = lacks_;
    lacks_ = 0;
    if (scene_) scene_->ComponentAdded(lacked);
    Engine& e = Engine::Get();
    // Queued before the early returns, because RefreshActive doesn't queue Start on a later
    // activation.
    e.QueueStart(raw);
    if (!activeInHierarchy_) return;
    if (e.awakeSuspended()) {
        e.QueueAwake(this);
        return;
    }
    // Set before the call, so an Awake that toggles the object can't be entered again through
    // RefreshActive.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have destroyed or disabled the component, deactivated the object or already caused
    // OnEnable.
    if (raw->alive() && raw->enabled && activeInHierarchy_ && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform->parent();
    RefreshActive(p ? p->gameObject->activeInHierarchy_ : true);
}

// Recomputes activeInHierarchy down the tree and fires Awake/OnEnable/OnDisable on changes.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyQueued_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        Engine& e = Engine::Get();
        if (now) {
            e.NoteActivation();
            if (e.awakeSuspended()) {
                e.QueueAwake(this);
            } else {
                // Indexed because a hook may add components and reallocate the vector.
                for (size_t i = 0; i < components_.size(); ++i) {
                    Component* c = components_[i].get();
                    if (!c->awoken_) {
                        c->awoken_ = true;
                        c->Awake();
                    }
                    if (activeInHierarchy_ && c->enabled && !c->enabledCalled_) {
                        c->enabledCalled_ = true;
                        c->OnEnable();
                    }
                }
            }
        } else {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                // Applies to disabled components too, which get no OnDisable.
                e.StopCoroutinesOf(c);
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    // Passes the current member, not `now`, since a hook above may have changed it.
    for (size_t i = 0; i < transform->children().size(); ++i)
        transform->children()[i]->gameObject->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        // The visit can't stop early, so `!found` keeps the first match.
        if (!found && go->alive() && !go->destroyQueued_ && go->activeInHierarchy_ &&
            go->name == name)
            found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (!found && go->alive() && !go->destroyQueued_ && go->activeInHierarchy_ &&
            go->tag == tag)
            found = go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (go->alive() && !go->destroyQueued_ && go->activeInHierarchy_ && go->tag == tag)
            out.push_back(go);
    });
    return out;
}
