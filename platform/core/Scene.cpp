#include "Scene.h"

#include <algorithm>

#include "GameObject.h"

namespace {
/// Membership in a few objects sorted by address (std::less): most objects asked about lie
/// outside the range and cost two comparisons, without reading the object.
class SortedObjects {
public:
    explicit SortedObjects(const std::vector<GameObject*>& sorted) : sorted_(sorted) {}
    bool operator()(const GameObject* g) const {
        const std::less<> before;
        if (sorted_.empty() || before(g, sorted_.front()) || before(sorted_.back(), g))
            return false;
        return std::binary_search(sorted_.begin(), sorted_.end(), g, before);
    }

private:
    const std::vector<GameObject*>& sorted_;
};
}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->transform->parent()) out.push_back(o.get());
    return out;
}

void Scene::Added(GameObject* go) {
    for (Pass& p : passes_) {
        if (p.stale) continue;  // the rebuild finds it
        p.objects.push_back(go);
        // New objects start active; one placed under an inactive parent is skipped when visited.
        if (go->activeInHierarchy_) p.active.push_back(uint32_t(p.objects.size() - 1));
    }
}

void Scene::ComponentAdded(uint8_t lacked) {
    for (int i = 0; i < 3; ++i)
        if (lacked & (1u << i)) passes_[i].stale = true;  // pass i skips objects with bit i
}

void Scene::DropDead(const std::vector<GameObject*>& dead) {
    const SortedObjects isDead(dead);
    for (Pass& p : passes_) {
        if (p.stale) continue;
        const size_t before = p.objects.size();
        std::erase_if(p.objects, isDead);
        if (p.objects.size() != before) p.activations = ~uint64_t(0);  // positions moved
    }
    std::erase_if(objects_,
                  [&isDead](const std::unique_ptr<GameObject>& o) { return isDead(o.get()); });
}

void Scene::DropLacking(int pass, uint8_t lacks) {
    Pass& p = passes_[pass];
    if (p.stale) return;
    std::erase_if(p.objects, [lacks](GameObject* g) { return (g->lacks_ & lacks) == lacks; });
    p.activations = ~uint64_t(0);
}
