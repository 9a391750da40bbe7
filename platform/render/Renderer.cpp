/*
 * Keeps the list of live renderers and each renderer's material slots. Two parallel vectors,
 * slots_ and owned_, must stay the same length; a false flag makes GetMaterial copy the slot's
 * material before handing it out.
 */
#include "Renderer.h"

#include <algorithm>

#include "core/GameObject.h"

namespace {
std::vector<Renderer*>& Registry() {
    // Built during the first Renderer constructor, so it outlives renderers with static lifetime.
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
}
Renderer::~Renderer() {
    std::erase(Registry(), this);
}
const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

Material* Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_[0].get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) {
        slots_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        slots_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    slots_ = std::move(ms);
    owned_.assign(slots_.size(), false);
}

Material* Renderer::GetMaterial(int slot) {
    // Empty slots also give null, so materials() on {A, null} returns {copy of A, null} and
    // indices still match submeshes.
    if (slot < 0 || slot >= int(slots_.size()) || !slots_[size_t(slot)]) return nullptr;
    if (!owned_[size_t(slot)]) {
        auto copy = std::make_shared<Material>(*slots_[size_t(slot)]);
        copy->name = slots_[size_t(slot)]->name + " (Instance)";
        slots_[size_t(slot)] = std::move(copy);
        // Without this flag, each access would copy again and drop earlier edits.
        owned_[size_t(slot)] = true;
    }
    return slots_[size_t(slot)].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (int i = 0; i < int(slots_.size()); ++i) out.push_back(GetMaterial(i));
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Must follow SetSharedMaterial, which creates slot 0 if needed and clears its flag.
    owned_[0] = true;
}
