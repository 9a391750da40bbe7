/*
 * Gives each object an id and a shared liveness token, and passes destruction and persistence
 * requests to the engine.
 */
#include "Object.h"

#include "Engine.h"
#include "Log.h"

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : token_(std::make_shared<Object*>(this)), id_(g_nextId++) {}

// Every Ref shares this token, which outlives the object, so clearing it turns them all null at
// once.
Object::~Object() {
    *token_ = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !obj->alive()) return;
    Engine::Get().QueueDestroy(obj, delay);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject;
    }
    if (!go) return;
    Engine::Get().MakePersistent(go->transform->root()->gameObject);
}
