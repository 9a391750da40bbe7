// Ray casts and the character controller's sweep-and-slide.
#include <algorithm>
#include <cmath>

#include "physics/PhysicsInternal.h"

namespace physics_detail {

namespace {

using Shape = Collider::Shape;

/// What stops a character: solid static colliders, kinematic bodies and other controllers,
/// except its own object and children. Dynamic bodies are pushed instead.
bool Blocks(const Proxy& self, const Proxy& o) {
    // The address test keeps a capsule from blocking itself. An object without colliders has
    // nothing to hit, so it never blocks.
    if (&self == &o || o.trigger || o.kind == Kind::Dynamic || o.colliders.empty()) return false;
    if (o.gameObject == self.gameObject ||
        o.gameObject->transform->IsChildOf(self.gameObject->transform))
        return false;
    return !Exempt(self, o);
}

// Keeps the nearest blocking hit of one sweep. The sweep needs some length, because dir_ is its
// normalized direction; Sweep turns away shorter moves before it builds this.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const Proxy& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* o = ProxyOf(p);
        return o && Blocks(self_, *o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        // Bullet says which space the normal is in; a local one is turned by the hit object's
        // rotation before it is compared with dir_. A rejected hit skips the base call, so the
        // closest fraction stays as it was and a later surface can still be found.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // A surface the capsule slides along or moves away from does not stop it.
        if (n.dot(dir_) > -1e-3f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Proxy& self_;
    btVector3 dir_;
};

// Collects the single deepest overlap of one contactTest and the push that resolves it.
// Depenetrate tests again after each push, since leaving one object may change the overlap with
// another.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const Proxy& self, const btCollisionObject* me) : self_(self), me_(me) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* o = ProxyOf(p);
        return o && Blocks(self_, *o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= -1e-4f || -d <= deepest) return 0;
        // Bullet may pass the capsule as either object, so the normal is flipped where needed to
        // point toward the capsule. The push goes 1 mm past the surface: an overlap of 0.02 m
        // gives a push of 0.021 m.
        btVector3 n = cp.m_normalWorldOnB;  // points toward object 0
        if (w0->getCollisionObject() != me_) n = -n;
        deepest = -d;
        push = n * (-d + 1e-3f);
        return 0;
    }
    const Proxy& self_;
    const btCollisionObject* me_;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* o = ProxyOf(p);
        return o && !o->trigger && !o->colliders.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // Bullet reports only hits nearer than the best so far, so the last child stored here
        // belongs to the closest hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;  // compound child
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int child = -1;
};

// With a 45 degree limit cosSlope is about 0.707: a normal with y 0.8 is Below, -0.8 is Above and
// 0.5 is Sides. The sign tests matter near 90 degrees, where cosSlope is about 0 and a vertical
// wall would otherwise pass as ground.
CollisionFlags Classify(const Vector3& n, float cosSlope) {
    if (n.y > 0.0f && n.y >= cosSlope) return CollisionFlags::Below;
    if (n.y < 0.0f && -n.y >= cosSlope) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

btTransform Upright(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

}  // namespace

// Tests the objects where they stand in Bullet now, without syncing components first. Triggers are
// passed through. `hit` may be null when only the answer matters.
bool World::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, RaycastHit* hit) {
    float len = Vec::Magnitude(dir);
    if (len < 1e-6f) return false;
    const float reach = std::min(maxDistance, 1e5f);  // "infinite" rays stop far outside any pitch
    btVector3 from = ToBt(origin), to = ToBt(origin + dir / len * reach);
    RayCallback cb(from, to);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        const Proxy* p = ProxyOf(cb.m_collisionObject);
        // Stays null when a compound hit names no valid child; the point, normal and distance are
        // still filled in.
        Collider* c = nullptr;
        if (p)
            c = p->colliders.size() == 1
                    ? p->colliders[0]
                    : (cb.child >= 0 && cb.child < int(p->colliders.size()) ? p->colliders[cb.child]
                                                                            : nullptr);
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = Vec::Normalize(FromBt(cb.m_hitNormalWorld));
        // The fraction runs along the shortened ray, so it is scaled by `reach`, not maxDistance:
        // 0.25 of a 20 m ray is 5 m.
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = c;
        hit->rigidbody = c ? c->attachedRigidbody() : nullptr;
        hit->transform = c ? c->transform : nullptr;
    }
    return true;
}

SweepHit World::Sweep(const ColliderState& self, const btConvexShape& shape, const Vector3& from,
                      const Vector3& to) const {
    if (Vec::SqrMagnitude(to - from) < 1e-14f) return {};
    SweepCallback cb(self.proxy, ToBt(from), ToBt(to));
    world_.convexSweepTest(&shape, Upright(from), Upright(to), cb, 0.0f);
    if (!cb.hasHit()) return {};
    return {true, cb.m_closestHitFraction, Vec::Normalize(FromBt(cb.m_hitNormalWorld))};
}

// Each round pushes the capsule out of its deepest overlap, at most four times. The Bullet object
// is left at the last tested pose, which can lag behind the returned position; MoveCharacter
// places it at the end.
Vector3 World::Depenetrate(ColliderState& self, Vector3 pos) {
    for (int i = 0; i < 4; ++i) {
        self.object->setWorldTransform(Upright(pos));
        PenetrationCallback cb(self.proxy, self.object.get());
        world_.contactTest(self.object.get(), cb);
        if (cb.deepest <= 1e-4f) break;
        pos += FromBt(cb.push);
    }
    return pos;
}

// Moves `pos` along `delta` up to the first blocking surface, without sliding, and returns the
// distance travelled. A move that is too short returns 0 and leaves `flags` and `hitOut`
// untouched.
float World::SweepStop(ColliderState& self, const btConvexShape& shape, Vector3& pos,
                       const Vector3& delta, float skin, float cosSlope, CollisionFlags* flags,
                       SweepHit* hitOut) const {
    float len = Vec::Magnitude(delta);
    if (len < 1e-7f) return 0.0f;
    Vector3 dir = delta / len;
    SweepHit h = Sweep(self, shape, pos, pos + delta);
    float travel = len;
    if (h.hit) {
        // Backing off by skin / cosA keeps the gap to the surface at `skin` whatever the angle.
        // With len 1, fraction 0.5 and skin 0.02, a head-on hit travels 0.48 and one at 60 degrees
        // 0.46. The floor of 0.2 limits the way back to five skins on grazing hits.
        float cosA = std::max(-Vec::Dot(dir, h.normal), 0.2f);
        travel = std::max(0.0f, h.fraction * len - skin / cosA);
        if (flags) *flags |= Classify(h.normal, cosSlope);
    }
    if (hitOut) *hitOut = h;
    pos += dir * travel;
    return travel;
}

// Sweeps, stops short of the surface and spends the rest of the motion along it, for up to four
// surfaces. On walkable ground the normal keeps its y, so the rest of a horizontal move turns up
// the slope.
void World::SlideMove(ColliderState& self, const btConvexShape& shape, Vector3& pos, Vector3 delta,
                      float skin, float cosSlope, bool horizontal, CollisionFlags& flags) const {
    const Vector3 wanted = delta;
    for (int i = 0; i < 4; ++i) {
        float len = Vec::Magnitude(delta);
        if (len < 1e-6f) break;
        Vector3 dir = delta / len;
        SweepHit h = Sweep(self, shape, pos, pos + delta);
        if (!h.hit) {
            pos += delta;
            break;
        }
        float cosA = std::max(-Vec::Dot(dir, h.normal), 0.2f);
        pos += dir * std::max(0.0f, h.fraction * len - skin / cosA);
        flags |= Classify(h.normal, cosSlope);
        Vector3 n = h.normal;
        if (horizontal && n.y < cosSlope) {
            // Too steep to walk up: slide along it as along a vertical wall.
            n.y = 0.0f;
            // A normal that points straight down has no horizontal part left, so there is no wall
            // direction to slide along.
            n = Vec::Normalize(n);
            if (Vec::SqrMagnitude(n) == 0.0f) break;
        }
        // Example: delta (1, 0, 1) meets a wall with normal (-1, 0, 0) at fraction 0.25. The rest
        // is (0.75, 0, 0.75), and without its part along the normal (0, 0, 0.75).
        Vector3 rest = delta * (1.0f - h.fraction);
        rest -= n * Vec::Dot(rest, n);
        if (Vec::Dot(rest, wanted) <= 1e-7f) break;  // would turn back: stop against the corner
        delta = rest;
    }
}

CollisionFlags World::MoveCharacter(CharacterController& cc, const Vector3& motion,
                                    Vector3& moved) {
    // A controller or obstacle enabled since the last step needs its Bullet object before the
    // sweeps run.
    SyncStructure();
    ColliderState& s = Access::State(cc);
    if (!s.inWorld || !s.shape) {
        cc.transform->Translate(motion);
        moved = motion;
        return CollisionFlags::None;
    }
    // The cast holds because BuildShape makes a btCapsuleShape for a character.
    const auto& shape = static_cast<const btConvexShape&>(*s.shape);
    const Vector3 scale = cc.transform->lossyScale();
    const float radius = std::fabs(cc.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // The inner max keeps the upper bound at or above the lower one, as std::clamp requires, even
    // for a tiny radius.
    const float skin = std::clamp(cc.skinWidth, 0.001f, std::max(0.001f, 0.5f * radius));
    const float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const Vector3 offset = cc.center * scale;
    const Vector3 start = cc.transform->position() + offset;

    const Vector3 from = Depenetrate(s, start);
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    // Up by `lift`, across, then down by the lift plus any downward motion. A lifted try only
    // counts when it lands on walkable ground: a wall's top edge is not a step.
    auto attempt = [&](float lift, Vector3& pos, CollisionFlags& flags) {
        pos = from;
        flags = CollisionFlags::None;
        // The lift passes no flags, so a ceiling met only while trying a step is not reported as
        // Above.
        float raised =
            lift > 0.0f ? SweepStop(s, shape, pos, Vec::up * lift, skin, cosSlope, nullptr, nullptr)
                        : 0.0f;
        if (motion.y > 0.0f)
            SweepStop(s, shape, pos, Vec::up * motion.y, skin, cosSlope, &flags, nullptr);
        SlideMove(s, shape, pos, horizontal, skin, cosSlope, true, flags);
        SweepHit landing;
        // A full lift of 0.3 m with motion.y of -0.1 gives a drop of 0.4 m. If the lift was cut
        // short, only the height really gained is taken back.
        float drop = raised + std::max(0.0f, -motion.y);
        if (drop > 0.0f)
            SweepStop(s, shape, pos, Vec::down * drop, skin, cosSlope, &flags, &landing);
        return raised == 0.0f || !landing.hit || landing.normal.y >= cosSlope;
    };
    Vector3 pos;
    CollisionFlags flags;
    const bool stepping = cc.stepOffset > 0.0f && Vec::SqrMagnitude(horizontal) > 1e-12f;
    // The second attempt starts again from `from` and overwrites both results, so nothing of a
    // rejected step remains.
    if (!stepping || !attempt(cc.stepOffset, pos, flags)) attempt(0.0f, pos, flags);

    // Measured from the position before depenetration, so the push out of an overlap is part of
    // `moved`.
    moved = pos - start;
    cc.transform->SetPosition(pos - offset);
    // Later queries in the same frame must find the capsule here. lastPose is left alone, because
    // PushStandalone derives the capsule's velocity from the way covered since the last step.
    s.object->setWorldTransform(Upright(pos));
    world_.updateSingleAabb(s.object.get());
    return flags;
}

}  // namespace physics_detail
