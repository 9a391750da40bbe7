#include "Scene.h"

#include "GameObject.h"

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->transform->parent()) out.push_back(o.get());
    return out;
}
