/*
 * Keeps a list of the live shadows in creation order: constructors add to it, destructors take
 * out.
 */
#include "BlobShadow.h"

#include <algorithm>

namespace {
std::vector<BlobShadow*>& Registry() {
    static std::vector<BlobShadow*> r;
    return r;
}
}  // namespace

BlobShadow::BlobShadow() {
    Registry().push_back(this);
}
BlobShadow::~BlobShadow() {
    std::erase(Registry(), this);
}
const std::vector<BlobShadow*>& BlobShadow::All() {
    return Registry();
}
