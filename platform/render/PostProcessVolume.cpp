/*
 * Volumes join a shared list when constructed and leave it when destroyed, and Active() filters
 * and sorts a fresh copy, so the list itself stays in creation order.
 */
#include "PostProcessVolume.h"

#include <algorithm>

namespace {
std::vector<PostProcessVolume*>& Registry() {
    // Built on first use, so it exists before any volume registers.
    static std::vector<PostProcessVolume*> r;
    return r;
}
}  // namespace

PostProcessVolume::PostProcessVolume() {
    Registry().push_back(this);
}
PostProcessVolume::~PostProcessVolume() {
    std::erase(Registry(), this);
}

std::vector<PostProcessVolume*> PostProcessVolume::Active() {
    std::vector<PostProcessVolume*> out;
    for (auto* v : Registry())
        if (v->isGlobal && v->profile && v->weight > 0.0f && v->isActiveAndEnabled())
            out.push_back(v);
    std::stable_sort(out.begin(), out.end(),
                     [](auto* a, auto* b) { return a->priority > b->priority; });
    return out;
}
