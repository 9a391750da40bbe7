// Registration of the physics components, collision exemptions and the world-wide queries.
#include "physics/Physics.h"

#include <algorithm>

#include "core/Contract.h"
#include "physics/PhysicsInternal.h"

namespace physics_detail {

Registry& Reg() {
    // Never freed: components of the last scene may be destroyed during static destruction.
    static Registry* registry = new Registry();
    return *registry;
}

// The binary search relies on the exemptions staying sorted, which IgnoreCollision ensures by
// inserting at the lower bound.
bool Ignored(const Collider* a, const Collider* b) {
    const auto& ex = Reg().exemptions;
    return !ex.empty() && std::binary_search(ex.begin(), ex.end(), MakeKey(a, b));
}

// Walks from the collider's own object up through its parents and stops at the first Rigidbody. If
// that one is not registered the result is null; a registered body further up is not considered.
Rigidbody* NearestBody(const Collider& c) {
    for (const Transform* t = c.transform; t; t = t->parent())
        if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
            return Access::State(*rb).registered ? rb : nullptr;
    return nullptr;
}

namespace {
void EraseTouching(uint64_t id) {
    std::erase_if(Reg().touching, [id](const PairKey& k) { return k.lo == id || k.hi == id; });
}
// Removing entries keeps the others in order, so the list stays fit for binary search.
void EraseExemptions(uint64_t id) {
    std::erase_if(Reg().exemptions, [id](const PairKey& k) { return k.lo == id || k.hi == id; });
}
}  // namespace

void ColliderEnabled(Collider& c) {
    ColliderState& s = Access::State(c);
    if (s.registered) return;
    // Only a repeated enabling clears exemptions; those set before the collider was first enabled
    // survive.
    if (s.everEnabled) EraseExemptions(c.GetInstanceID());
    s.everEnabled = s.registered = true;
    Registry& r = Reg();
    r.colliders.push_back(&c);
    r.structureDirty = true;
}

// The registered flag makes a second call return at once, so destruction can run this again after
// an ordinary disable.
void ColliderDisabled(Collider& c) {
    ColliderState& s = Access::State(c);
    if (!s.registered) return;
    s.registered = false;
    Registry& r = Reg();
    std::erase(r.colliders, &c);
    if (s.body) {
        if (r.world) {
            r.world->DetachFromBody(c);
        } else {
            // With no world to detach the collider, the body's list and the back pointer are
            // updated here, so neither side keeps a stale pointer.
            BodyState& b = Access::State(*s.body);
            std::erase(b.proxy.colliders, &c);
            b.dirty = true;
            s.body = nullptr;
        }
    } else if (s.inWorld && r.world) {
        r.world->RemoveStandalone(c);
    }
    // Out of every contact: touching again later is a new contact.
    EraseTouching(c.GetInstanceID());
    r.structureDirty = true;
}

// Exemptions outlast a plain disable, but a destroyed collider's id must not linger in the list.
void ColliderDestroyed(Collider& c) {
    ColliderDisabled(c);
    EraseExemptions(c.GetInstanceID());
}

void BodyEnabled(Rigidbody& rb) {
    BodyState& b = Access::State(rb);
    if (b.registered) return;
    b.registered = true;
    b.dirty = true;
    Registry& r = Reg();
    r.bodies.push_back(&rb);
    r.structureDirty = true;
}

void BodyDisabled(Rigidbody& rb) {
    BodyState& b = Access::State(rb);
    if (!b.registered) return;
    b.registered = false;
    Registry& r = Reg();
    std::erase(r.bodies, &rb);
    if (r.world) r.world->RemoveBody(rb);
    for (Collider* c : b.proxy.colliders)
        Access::State(*c).body = nullptr;  // static until re-homed
    // The colliders stay registered and only lose their body; the dirty structure flag marks that
    // they need a new home.
    b.proxy.colliders.clear();
    b.dirty = true;
    r.structureDirty = true;
}

// Marks whatever carries the collider for renewal: its body when it has one, otherwise the
// collider itself.
void Refind(Collider& c) {
    ColliderState& s = Access::State(c);
    if (s.body)
        Access::State(*s.body).dirty = true;
    else
        s.readd = true;
    Reg().structureDirty = true;
}

// A body with a single collider is left alone; only one holding several is marked dirty when an
// exemption is added.
void RefreshCompound(Collider& c) {
    ColliderState& s = Access::State(c);
    if (s.body && Access::State(*s.body).proxy.colliders.size() > 1)
        Access::State(*s.body).dirty = true;
}

}  // namespace physics_detail

using namespace physics_detail;

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    FC_ASSERT(a && b,
              "Physics::IgnoreCollision needs two colliders: check that both objects have one");
    if (!a || !b || a == b) return;
    auto& ex = Reg().exemptions;
    const PairKey key = MakeKey(a, b);
    // One search serves both needs: it tells whether the pair is present and gives the position
    // that keeps the list sorted. Adding a present pair or removing an absent one therefore
    // changes nothing.
    auto it = std::lower_bound(ex.begin(), ex.end(), key);
    const bool present = it != ex.end() && *it == key;
    if (ignore && !present) {
        ex.insert(it, key);
        RefreshCompound(*a);
        RefreshCompound(*b);
    } else if (!ignore && present) {
        ex.erase(it);
        Refind(*a);  // the broadphase dropped the pair; let it look again
    }
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && Ignored(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit* hit) {
    FC_ASSERT(Vec::IsFinite(origin) && Vec::IsFinite(direction),
              "Physics::Raycast needs a finite origin and direction");
    World* w = Reg().world;
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones, while the default infinity passes.
    if (!w || !(maxDistance > 0.0f) || !Vec::IsFinite(origin) || !Vec::IsFinite(direction))
        return false;
    // Must come before the cast, so that colliders registered since the last step can be hit.
    w->SyncStructure();
    return w->Raycast(origin, direction, maxDistance, hit);
}
