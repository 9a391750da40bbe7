// The Bullet world behind the physics components: filtering, the sync of components into
// Bullet and back, and the contact and trigger events.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "physics/PhysicsInternal.h"

namespace physics_detail {

namespace {

/// Manifold points closer than this count as touching (Bullet keeps points up to its breaking
/// threshold of 2 cm, and a speculative contact may bounce a ball from that far).
constexpr float kTouchDistance = 0.025f;  // m

using Shape = Collider::Shape;

/// Who meets whom, before exemptions: a pair needs something that moves, triggers only report
/// moving colliders, and solid pairs need a simulated body (kinematic and static bodies pass
/// through each other, as do controllers and the static world).
bool Pairable(const Proxy& a, const Proxy& b) {
    // Colliders of one object never meet, and neither do a body and the triggers riding on it,
    // which share its rigidbody. With these out of the way, a static trigger still reports a
    // character, while two static objects are never paired.
    if (a.gameObject == b.gameObject) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    if (a.trigger || b.trigger) return a.kind != Kind::Static || b.kind != Kind::Static;
    return a.kind == Kind::Dynamic || b.kind == Kind::Dynamic;
}

// ---------------------------------------------------------------------------------------------
// Bullet hooks

struct OverlapFilter : btOverlapFilterCallback {
    // Bullet asks this when two boxes begin to overlap, and a refused pair is not stored. Lifting
    // an exemption is therefore not enough for objects that already overlap: they must be inserted
    // into the broadphase again to be asked about anew.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Proxy* a = ProxyOf(p0);
        Proxy* b = ProxyOf(p1);
        if (!a || !b) return true;
        return Pairable(*a, *b) && !Exempt(*a, *b);
    }
};

// Exemptions change while pairs exist, so they are checked again every step; an exempt pair
// drops its contact points at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    Proxy* a = ProxyOf(pair.m_pProxy0);
    Proxy* b = ProxyOf(pair.m_pProxy1);
    if (a && b && Exempt(*a, *b)) {
        // Destroying the algorithm releases the contact manifolds it owns. It lives in the
        // dispatcher's memory, so the destructor is called by hand and the memory handed back
        // separately. The pair itself stays, and the default callback makes a new algorithm once
        // the exemption ends.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Child shapes of a body carry their collider, so exemptions also hold inside compounds.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    // RebuildShapeIfChanged stores the collider in each shape's user pointer. A shape without one
    // is let through, since there is nothing to look up.
    auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    return !(c0 && c1 && Ignored(c0, c1));
}

// When the two materials ask for different rules, the one with the greater enum value wins, so the
// result does not depend on the order of the pair. For 0.4 and 0.6, Average gives 0.5, Minimum
// 0.4, Multiply 0.24 and Maximum 0.6.
float Combine(float a, float b, PhysicMaterialCombine ra, PhysicMaterialCombine rb) {
    switch (std::max(ra, rb)) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// ---------------------------------------------------------------------------------------------
// Poses and shapes

/// Changes whenever a Transform on the way from `t` up to (not including) `stop` changes.
uint64_t Stamp(const Transform* t, const Transform* stop = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->parent()) {
        // The address goes in with the change count, so hanging the object under another parent
        // changes the stamp even when the counts happen to match. Stopping at a body's transform
        // makes a stamp that ignores the body's own motion and changes only when the child moves
        // relative to it.
        h ^= uint64_t(t->changeCount()) + (uint64_t(reinterpret_cast<uintptr_t>(t)) << 20);
        h *= 1099511628211ull;
    }
    return h;
}

Vector3 CenterOf(const Collider& c) {
    switch (c.shape()) {
        case Shape::Sphere:
            return static_cast<const SphereCollider&>(c).center;
        case Shape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center;
        case Shape::Box:
            return static_cast<const BoxCollider&>(c).center;
        case Shape::Character:
            return static_cast<const CharacterController&>(c).center;
    }
    return Vector3(0);
}

// Gathers everything BuildShape and the choice of a direct shape depend on. A new shape input must
// be added here too, or changing it at run time will not rebuild the shape. Scale is part of the
// key because Bullet poses carry none: it is baked into the sizes.
ShapeKey KeyOf(const Collider& c) {
    ShapeKey k;
    k.type = int(c.shape());
    k.scale = c.transform->lossyScale();
    k.center = CenterOf(c);
    switch (c.shape()) {
        case Shape::Sphere:
            k.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0};
            break;
        case Shape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            k.dims = {cap.radius, cap.height, 0};
            k.direction = std::clamp(cap.direction, 0, 2);
            break;
        }
        case Shape::Box:
            k.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case Shape::Character: {
            auto& cc = static_cast<const CharacterController&>(c);
            k.dims = {cc.radius, cc.height, 0};
            break;
        }
    }
    return k;
}

float MaxOf(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

/// Radius-like sizes of a collider after scaling: {radius or half extent, cylinder half length}.
struct ScaledSize {
    float radius;
    float halfLength;
    Vector3 halfExtents;
};
// Turns a key into world sizes. Negative scales and sizes count by their absolute value, and
// `tiny` keeps a zero size from producing a degenerate shape.
ScaledSize Scaled(const ShapeKey& k) {
    Vector3 s = glm::abs(k.scale);
    const float tiny = 1e-4f;
    switch (Shape(k.type)) {
        case Shape::Sphere:
            return {std::max(tiny, std::fabs(k.dims.x) * MaxOf(s)), 0, {}};
        case Shape::Capsule: {
            // The radius takes the larger scale across the axis and the height the scale along it.
            // Example: direction 1, radius 0.5, height 2 and scale (1, 2, 1) give r = 0.5, h = 4
            // and a half length of 1.5. A height below the diameter gives half length 0, which is
            // a sphere.
            int d = k.direction;
            float cross = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
            float r = std::max(tiny, std::fabs(k.dims.x) * cross);
            float h = std::fabs(k.dims.y) * s[d];
            return {r, std::max(0.0f, 0.5f * h - r), {}};
        }
        case Shape::Character: {
            float r = std::max(tiny, std::fabs(k.dims.x) * std::max(s.x, s.z));
            float h = std::fabs(k.dims.y) * s.y;
            return {r, std::max(0.0f, 0.5f * h - r), {}};
        }
        case Shape::Box: {
            // For a box, `radius` is the smallest half size, used for the margin and the sweep
            // radius. Size (2, 1, 0.1) at scale 1 gives half sizes (1, 0.5, 0.05) and radius 0.05,
            // hence a margin of 0.0125 in BuildShape.
            Vector3 half = glm::max(glm::abs(k.dims) * s * 0.5f, Vector3(tiny));
            return {std::min(half.x, std::min(half.y, half.z)), 0, half};
        }
    }
    return {tiny, 0, {}};
}

// Bullet's capsule length runs between the centres of the two caps, not from tip to tip, which is
// why twice the half length is passed rather than the height.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& k) {
    ScaledSize z = Scaled(k);
    switch (Shape(k.type)) {
        case Shape::Sphere:
            return std::make_unique<btSphereShape>(z.radius);
        case Shape::Capsule:
            if (k.direction == 0)
                return std::make_unique<btCapsuleShapeX>(z.radius, 2 * z.halfLength);
            if (k.direction == 2)
                return std::make_unique<btCapsuleShapeZ>(z.radius, 2 * z.halfLength);
            return std::make_unique<btCapsuleShape>(z.radius, 2 * z.halfLength);
        case Shape::Character:
            return std::make_unique<btCapsuleShape>(z.radius, 2 * z.halfLength);
        case Shape::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(z.halfExtents));
            // Bullet rounds box edges by the margin; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.25f * z.radius));
            return box;
        }
    }
    return std::make_unique<btSphereShape>(z.radius);
}

btTransform BodyPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

/// World pose of a collider's shape; a controller's capsule stays upright.
btTransform StandalonePose(const Collider& c) {
    const Transform& t = *c.transform;
    // The centre is in local units: (0, 1, 0) on an object scaled by 2 lies 2 m from its origin.
    // Here and in RelativePose the offset must match the scale baked into the shape.
    Vector3 offset = CenterOf(c) * t.lossyScale();
    if (c.shape() == Shape::Character)
        return btTransform(btQuaternion::getIdentity(), ToBt(t.position() + offset));
    Quaternion r = t.rotation();
    return btTransform(ToBt(r), ToBt(t.position() + r * offset));
}

btTransform RelativePose(const Collider& c, const Rigidbody& r) {
    return BodyPose(*r.transform).inverse() * StandalonePose(c);
}

// Replaces all collision flags, including the static flag that Bullet sets by itself for mass 0.
// It therefore has to run after the body is constructed or its mass is set, or a kinematic body
// would remain static.
void Configure(btRigidBody& o, Kind kind, bool trigger) {
    int f = 0;
    if (kind == Kind::Static)
        f |= btCollisionObject::CF_STATIC_OBJECT;
    else if (kind != Kind::Dynamic)
        f |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) f |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(f);
}

// Finds the collider behind a contact's child index. With a single collider the index is ignored,
// as it says nothing about a shape that is not a compound. Null means the contact cannot be tied
// to one collider.
Collider* ColliderAt(const Proxy& p, int index) {
    if (p.colliders.size() == 1) return p.colliders[0];
    if (index >= 0 && index < int(p.colliders.size())) return p.colliders[index];
    return nullptr;
}

bool Finite(const Vector3& v) {
    return Vec::IsFinite(v);
}

bool Live(const Collider* c) {
    return c && Access::State(*c).registered;
}

// Velocity from before the solver ran, so that events report the speed of the impact and not what
// was left after the bounce. A solid collider or trigger on a body answers with the body's
// velocity, and static objects with zero.
Vector3 VelocityOf(const Collider& c) {
    const ColliderState& s = Access::State(c);
    if (s.body) return Access::State(*s.body).preVelocity;
    if (s.proxy.kind == Kind::Character) return s.preVelocity;
    if (s.proxy.rigidbody) return Access::State(*s.proxy.rigidbody).preVelocity;
    return Vector3(0);
}

/// Calls `f` on every awake component of the object, enabled or not (the classic convention for
/// physics messages). Components added by a callback wait for the next event.
template <class F>
void SendToObject(GameObject* go, F&& f) {
    if (!go || go->destroyQueued() || !go->activeInHierarchy()) return;
    // A callback may remove components, so they are held by Ref and looked up again just before
    // each call. One that is gone, not yet awake or no longer on this object is skipped.
    std::vector<Ref<Component>> targets;
    for (Component* c : go->GetComponents<Component>()) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->awoken() && c->gameObject == go) f(*c);
}

/// The collider's object, then its body's object when that is a different one.
template <class F>
void SendToSide(Collider& c, F&& f) {
    GameObject* own = c.gameObject;
    // Read before the first callback runs, so that detaching the collider in one does not change
    // who else is told.
    Rigidbody* rb = c.attachedRigidbody();
    SendToObject(own, f);
    if (rb && rb->gameObject != own) SendToObject(rb->gameObject, f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Filtering shared with the queries

bool Exempt(const Proxy& a, const Proxy& b) {
    // Objects without colliders are never exempt. A body of which only some colliders are exempt
    // still pairs up here, and ChildShapesMeet then drops the exempt children one by one.
    if (Reg().exemptions.empty() || a.colliders.empty() || b.colliders.empty()) return false;
    for (Collider* ca : a.colliders)
        for (Collider* cb : b.colliders)
            if (!Ignored(ca, cb)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Speculative contacts

namespace {
// Velocity of the object's point `p` as the solver will see it. Forces such as gravity have not
// entered the linear velocity yet at this stage, so their share for the step is added here.
btVector3 VelocityAt(const btCollisionObject* o, const btVector3& p, float dt) {
    const btRigidBody* b = btRigidBody::upcast(o);
    if (!b) return btVector3(0, 0, 0);
    btVector3 v = b->getLinearVelocity() + b->getTotalForce() * (b->getInvMass() * dt);
    return v + b->getAngularVelocity().cross(p - b->getCenterOfMassPosition());
}
}  // namespace

// Runs between collision detection and the solver, the last moment at which contact points can be
// changed for this step. The base call at the end does the solving and has to come after the loop.
void GameDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    const float dt = info.m_timeStep;
    btDispatcher* d = getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const Proxy* pa = ProxyOf(m->getBody0());
        const Proxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb || pa->trigger || pb->trigger) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& pt = m->getContactPoint(j);
            // Materials are mixed here for every point, swept contacts included.
            const Collider* ca = ColliderAt(*pa, pt.m_index0);
            const Collider* cb = ColliderAt(*pb, pt.m_index1);
            // If a compound contact names no child, the point keeps the friction and restitution
            // Bullet gave it.
            if (ca && cb) {
                const PhysicMaterial& ma = ca->material;
                const PhysicMaterial& mb = cb->material;
                pt.m_combinedFriction = std::max(
                    0.0f,
                    Combine(ma.friction, mb.friction, ma.frictionCombine, mb.frictionCombine));
                pt.m_combinedRestitution = std::clamp(
                    Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine), 0.0f,
                    1.0f);
            }
            const float gap = pt.getDistance();
            if (gap <= 0.0f) continue;
            // The normal points toward body 0, so a negative relative velocity along it means
            // approach. With a gap of 0.01 m and dt 0.02 s the limit is 0.5 m/s: at 2 m/s the
            // bodies cover 0.04 m and bounce now, at 0.3 m/s only 0.006 m and they do not.
            const btVector3 p = pt.getPositionWorldOnB();
            const float approach = -pt.m_normalWorldOnB.dot(VelocityAt(m->getBody0(), p, dt) -
                                                            VelocityAt(m->getBody1(), p, dt));
            if (approach <= 0.0f) continue;
            if (approach * dt >= gap)
                pt.m_distance1 = 0.0f;  // they meet during this step: bounce now, at full speed
            else
                pt.m_combinedRestitution = 0.0f;  // they do not: no push yet
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

// ---------------------------------------------------------------------------------------------
// World

World::World() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    filter_ = std::make_unique<OverlapFilter>();
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_.setNearCallback(NearCallback);
    world_.setForceUpdateAllAabbs(false);  // static objects refresh their box when moved
    world_.getSolverInfo().m_numIterations = 10;
    world_.getDispatchInfo().m_allowedCcdPenetration =
        0.001f;  // swept contacts for slow impacts too
    // These hooks are global in Bullet, not per world. Each World sets the same function, so
    // replacing one world by another changes nothing.
    gCompoundChildShapePairCallback = ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
}

// The Bullet objects belong to the components and outlive this world, so they must leave it before
// its members are destroyed. Bodies are marked dirty and the structure too, so the next world
// takes everything in again. Clearing `touching` lets pairs report a new enter there.
World::~World() {
    Registry& r = Reg();
    for (Collider* c : r.colliders) {
        ColliderState& s = Access::State(*c);
        if (s.inWorld) world_.removeRigidBody(s.object.get());
        s.inWorld = false;
    }
    for (Rigidbody* b : r.bodies) {
        BodyState& s = Access::State(*b);
        if (s.inWorld) world_.removeRigidBody(s.body.get());
        s.inWorld = false;
        s.dirty = true;
    }
    r.touching.clear();
    r.structureDirty = true;
}

// Game code writes these fields directly, so changes are found by comparing them with the values
// last built. A controller's isTrigger is left out because PlaceStandalone ignores it.
void World::DetectChanges() {
    Registry& r = Reg();
    for (Collider* c : r.colliders)
        if (c->shape() != Shape::Character && c->isTrigger != Access::State(*c).triggerBuilt)
            r.structureDirty = true;
    for (Rigidbody* b : r.bodies) {
        BodyState& s = Access::State(*b);
        if (b->isKinematic != s.kinematicBuilt) {
            s.dirty = true;
            r.structureDirty = true;  // triggers riding on the body change kind with it
        }
        if (b->mass != s.massBuilt || b->freezeRotation != s.freezeBuilt) s.dirty = true;
    }
}

// First decides for each collider whether it stands alone or belongs to a body, then rebuilds the
// bodies this touched. The order matters: a body's compound is made from its collider list, which
// must be complete by then. Without changes it costs little, so MoveCharacter can call it on every
// move.
void World::SyncStructure() {
    Registry& r = Reg();
    DetectChanges();
    if (r.structureDirty) {
        r.structureDirty = false;
        for (size_t i = 0; i < r.colliders.size(); ++i) {
            Collider* c = r.colliders[i];
            ColliderState& s = Access::State(*c);
            s.triggerBuilt = c->isTrigger;
            Rigidbody* want =
                (c->shape() == Shape::Character || c->isTrigger) ? nullptr : NearestBody(*c);
            // Leaving the old owner comes first, so that a collider is never in the world twice.
            // The new body gets it at the end of its list, and that order becomes the compound's
            // child order.
            if (s.body != want) {
                if (s.body)
                    DetachFromBody(*c);
                else if (s.inWorld)
                    RemoveStandalone(*c);
                if (want) {
                    BodyState& b = Access::State(*want);
                    b.proxy.colliders.push_back(c);
                    b.dirty = true;
                    s.body = want;
                }
            }
            if (!want) PlaceStandalone(*c);
        }
    }
    for (Rigidbody* b : r.bodies) {
        BodyState& s = Access::State(*b);
        if (s.dirty || !s.inWorld) RebuildBody(*b);
    }
}

// Returns true when a new shape was made. Its owner is then out of the world, and the caller has
// to bring it back: PlaceStandalone does so itself, while a body is only marked dirty and waits
// for RebuildBody.
bool World::RebuildShapeIfChanged(Collider& c) {
    ColliderState& s = Access::State(c);
    ShapeKey key = KeyOf(c);
    if (s.shape && key == s.key) return false;
    // Nothing in Bullet may point at the old shape once it is gone.
    if (s.body) {
        BodyState& b = Access::State(*s.body);
        if (b.inWorld) world_.removeRigidBody(b.body.get());
        b.inWorld = false;
        b.dirty = true;
    } else if (s.inWorld) {
        RemoveStandalone(c);
    }
    s.shape = BuildShape(key);
    s.shape->setUserPointer(&c);
    s.key = key;
    return true;
}

// Puts a collider without a body of its own into the world: static solids, triggers and
// controllers. A trigger under a Rigidbody stays a separate object but takes the body's kind, so
// that it can meet static colliders. When nothing relevant changed it returns early, which keeps
// existing pairs and contacts.
void World::PlaceStandalone(Collider& c) {
    ColliderState& s = Access::State(c);
    const bool trigger = c.isTrigger && c.shape() != Shape::Character;
    Kind kind = Kind::Static;
    Rigidbody* rb = nullptr;
    if (c.shape() == Shape::Character)
        kind = Kind::Character;
    else if (trigger && (rb = NearestBody(c)))
        kind = rb->isKinematic ? Kind::Kinematic : Kind::Dynamic;
    bool reshaped = RebuildShapeIfChanged(c);
    if (s.inWorld && !s.readd && !reshaped && s.proxy.kind == kind && s.proxy.trigger == trigger &&
        s.proxy.rigidbody == rb)
        return;
    if (s.inWorld) RemoveStandalone(c);
    s.readd = false;
    s.proxy.kind = kind;
    s.proxy.trigger = trigger;
    s.proxy.gameObject = c.gameObject;
    s.proxy.rigidbody = rb;
    s.proxy.colliders.assign(1, &c);
    if (!s.object) {
        // Mass 0 keeps Bullet from accelerating the object; its pose comes from the Transform
        // alone. The object is kept when it leaves the world and is used again with the new shape.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
        s.object = std::make_unique<btRigidBody>(info);
    } else {
        s.object->setCollisionShape(s.shape.get());
    }
    Configure(*s.object, kind, trigger);
    s.object->setUserPointer(&s.proxy);
    btTransform pose = StandalonePose(c);
    s.object->setWorldTransform(pose);
    // With equal interpolation and world poses the object has no velocity, so placing it pushes
    // nothing.
    s.object->setInterpolationWorldTransform(pose);
    s.object->setLinearVelocity(btVector3(0, 0, 0));
    s.object->setAngularVelocity(btVector3(0, 0, 0));
    s.lastPose = pose;
    s.preVelocity = Vector3(0);
    s.stamp = Stamp(c.transform);
    world_.addRigidBody(s.object.get(), btBroadphaseProxy::DefaultFilter,
                        btBroadphaseProxy::AllFilter);
    // Bullet skips pairs in which both objects are inactive. Static objects may sleep because
    // whatever meets them stays awake.
    s.object->forceActivationState(kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    s.inWorld = true;
}

void World::RemoveStandalone(Collider& c) {
    ColliderState& s = Access::State(c);
    if (s.inWorld) world_.removeRigidBody(s.object.get());
    s.inWorld = false;
}

// The whole body leaves the world, because its shape still refers to this collider's shape, which
// may be replaced or freed next. Being dirty, the body is built again without the collider at the
// next sync.
void World::DetachFromBody(Collider& c) {
    ColliderState& s = Access::State(c);
    if (!s.body) return;
    BodyState& b = Access::State(*s.body);
    RemoveBody(*s.body);
    std::erase(b.proxy.colliders, &c);
    b.dirty = true;
    s.body = nullptr;
}

void World::RemoveBody(Rigidbody& r) {
    BodyState& b = Access::State(r);
    if (b.inWorld) world_.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Builds the Bullet body anew from the component and its colliders: shape, mass, flags, pose and
// velocity. The object is taken out first and added last, since Bullet reads flags and shape when
// an object is added.
void World::RebuildBody(Rigidbody& rb) {
    BodyState& b = Access::State(rb);
    RemoveBody(rb);
    for (Collider* c : b.proxy.colliders) RebuildShapeIfChanged(*c);
    const bool kinematic = rb.isKinematic;
    b.proxy.kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
    b.proxy.trigger = false;
    b.proxy.gameObject = rb.gameObject;
    b.proxy.rigidbody = &rb;
    b.proxy.direct = false;
    b.childStamps.clear();

    // Held until the function returns: the Bullet body still points at the old compound until
    // setCollisionShape gives it the new shape.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    const auto& cols = b.proxy.colliders;
    btCollisionShape* shape = nullptr;
    float minExtent = 0.0f;
    if (cols.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (cols.size() == 1 && cols[0]->gameObject == rb.gameObject &&
               Access::State(*cols[0]).key.center == Vector3(0)) {
        // With the collider on the body's own object and its centre at zero, both poses agree and
        // no compound is needed. Moving the centre later changes the shape key, which marks the
        // body dirty and leads back to this choice.
        shape = Access::State(*cols[0]).shape.get();
        b.proxy.direct = true;
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, int(cols.size()));
        for (Collider* c : cols) {
            b.compound->addChildShape(RelativePose(*c, rb), Access::State(*c).shape.get());
            b.childStamps.push_back(Stamp(c->transform, rb.transform));
        }
        shape = b.compound.get();
    }
    for (Collider* c : cols) {
        float e = Scaled(Access::State(*c).key).radius;
        // 0 stands for "none yet", which is unambiguous because Scaled never returns a radius
        // below 1e-4. A sphere of 0.11 m and a box with half size 0.5 m give 0.11.
        minExtent = minExtent == 0.0f ? e : std::min(minExtent, e);
    }

    if (!(rb.mass > 0.0f))
        Log::Warning("Rigidbody on '", rb.gameObject->name, "' has mass ", rb.mass,
                     "; using 0.001 kg");
    const float mass = kinematic ? 0.0f : std::max(rb.mass, 0.001f);
    btVector3 inertia(0, 0, 0);
    // An empty shape has no extent to take inertia from. With zero inertia Bullet treats the body
    // as one that contacts cannot turn.
    if (!kinematic && !cols.empty()) shape->calculateLocalInertia(mass, inertia);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
    Configure(*b.body, b.proxy.kind, false);
    b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body each step
    b.body->setDamping(0, 0);                    // drag is applied the game's way in PushBody
    b.body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    b.body->setSleepingThresholds(0, 0);
    b.minExtent = kinematic ? 0.0f : minExtent;
    b.body->setCcdSweptSphereRadius(0.98f * b.minExtent);
    if (!cols.empty()) {  // used when a contact has no collider to ask (Bullet mixes by product)
        b.body->setFriction(cols[0]->material.friction);
        b.body->setRestitution(cols[0]->material.bounciness);
    }
    b.body->setUserPointer(&b.proxy);
    btTransform pose = BodyPose(*rb.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity));
    b.body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity));
    b.stamp = Stamp(rb.transform);
    world_.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                        btBroadphaseProxy::AllFilter);
    b.body->forceActivationState(DISABLE_DEACTIVATION);  // game code reads velocities every frame
    b.inWorld = true;
    b.dirty = false;
    b.kinematicBuilt = kinematic;
    // Stores the component's value, not the corrected one. For a mass of 0, storing 0.001 would
    // make DetectChanges see a difference at every sync, with a rebuild and a warning each time.
    b.massBuilt = rb.mass;
    b.freezeBuilt = rb.freezeRotation;
}

// Moves children of the compound in place when they move relative to the body, which avoids a full
// rebuild. childStamps, the collider list and the compound's children share one index, so all
// three must keep the same order.
void World::UpdateCompoundChildren(Rigidbody& rb) {
    BodyState& b = Access::State(rb);
    if (!b.compound) return;
    for (size_t i = 0; i < b.proxy.colliders.size(); ++i) {
        Collider* c = b.proxy.colliders[i];
        uint64_t st = Stamp(c->transform, rb.transform);
        if (st == b.childStamps[i]) continue;
        b.childStamps[i] = st;
        b.compound->updateChildTransform(int(i), RelativePose(*c, rb), true);
    }
}

// Bodies are pushed before standalone objects, and shapes are checked before both, since a changed
// shape takes its owner out of the world. SyncStructure does not notice changed sizes or scales by
// itself; the key comparison here does.
void World::Sync(float dt) {
    SyncStructure();
    Registry& r = Reg();
    for (Collider* c : r.colliders) {
        ColliderState& s = Access::State(*c);
        if (s.shape && KeyOf(*c) == s.key) continue;
        if (s.body)
            RebuildShapeIfChanged(*c);
        else
            PlaceStandalone(*c);
    }
    for (Rigidbody* b : r.bodies) {
        BodyState& s = Access::State(*b);
        if (s.dirty || !s.inWorld) RebuildBody(*b);
        PushBody(*b, dt);
    }
    for (Collider* c : r.colliders)
        if (!Access::State(*c).body) PushStandalone(*c, dt);
}

void World::PushBody(Rigidbody& rb, float dt) {
    BodyState& b = Access::State(rb);
    if (!b.inWorld) return;
    btRigidBody& body = *b.body;
    const uint64_t stamp = Stamp(rb.transform);
    // Pull stores the stamp after its own writes, so a difference here means that game code, or a
    // parent, moved the Transform since.
    const bool teleported = stamp != b.stamp;
    b.stamp = stamp;
    UpdateCompoundChildren(rb);
    const btTransform current = teleported ? BodyPose(*rb.transform) : body.getWorldTransform();
    btTransform target = current;
    if (b.hasMovePosition) target.setOrigin(ToBt(b.movePosition));
    if (b.hasMoveRotation) target.setRotation(ToBt(glm::normalize(b.moveRotation)));
    b.movedThisStep = b.hasMovePosition || b.hasMoveRotation;
    b.hasMovePosition = b.hasMoveRotation = false;

    if (rb.isKinematic) {
        // Bullet gives a kinematic body the velocity that takes it from the interpolation pose
        // to the world pose: MovePosition travels, a Transform change teleports.
        body.setInterpolationWorldTransform(current);
        body.setWorldTransform(target);
        b.preVelocity = FromBt(target.getOrigin() - current.getOrigin()) / dt;
    } else {
        // A dynamic body is placed at its target at once, with no velocity from the jump.
        // Otherwise Bullet's own pose is kept, which avoids a detour through the Transform.
        if (teleported || b.movedThisStep) {
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
        }
        // Impulses count in full and forces for the length of the step: 10 m/s² over 0.02 s adds
        // 0.2 m/s. Gravity is not included, since Bullet applies it during the step.
        Vector3 v = rb.velocity + b.pendingVelocity + b.pendingAcceleration * dt;
        Vector3 w = rb.angularVelocity;
        if (!Finite(v) || !Finite(w)) {
            Log::Error("Rigidbody on '", rb.gameObject->name,
                       "' has a non-finite velocity; it is set to zero");
            v = w = Vector3(0);
        }
        // Dividing by 1 + drag * dt slows the body without ever reversing it, however large the
        // drag. Drag 0.5 at 0.02 s gives a factor of about 0.99.
        if (rb.drag > 0) v *= 1.0f / (1.0f + rb.drag * dt);
        if (rb.angularDrag > 0) w *= 1.0f / (1.0f + rb.angularDrag * dt);
        float wl = Vec::Magnitude(w);
        // The test for wl > 0 guards the division when maxAngularVelocity is negative and the body
        // is not turning. At 14 rad/s with a limit of 7 the factor is 0.5.
        if (wl > rb.maxAngularVelocity && wl > 0) w *= std::max(0.0f, rb.maxAngularVelocity) / wl;
        if (rb.freezeRotation) w = Vector3(0);
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
        body.setGravity(rb.useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
        b.preVelocity = v;
        // Bodies sweep their motion so that a shot cannot pass through a post; bouncy ones from
        // a lower speed, so that their impacts are found before they sink into the surface.
        bool bouncy = false;
        for (const Collider* c : b.proxy.colliders)
            bouncy = bouncy || c->material.bounciness > 0.0f;
        // The threshold is a distance per step. With minExtent 0.11 m and dt 0.02 s, a bouncy body
        // is swept from 0.011 m, about 0.55 m/s, and others from 0.055 m, about 2.75 m/s. A
        // minExtent of 0 turns sweeps off.
        body.setCcdMotionThreshold((bouncy ? 0.1f : 0.5f) * b.minExtent);
    }
    // Cleared for kinematic bodies too, so forces queued on one do not burst out when it becomes
    // dynamic.
    b.pendingVelocity = b.pendingAcceleration = Vector3(0);
}

void World::PushStandalone(Collider& c, float dt) {
    ColliderState& s = Access::State(c);
    if (!s.inWorld) return;
    const uint64_t stamp = Stamp(c.transform);
    if (s.proxy.kind == Kind::Character) {
        // Move keeps the capsule in place between steps; here it gets the velocity of its way
        // since the last step, so it pushes dynamic bodies like a kinematic one.
        btTransform now = StandalonePose(c);
        btVector3 d = now.getOrigin() - s.lastPose.getOrigin();
        // A way of more than 1 m since the last step counts as a placement, and its velocity
        // becomes zero. A shorter one is motion: 0.1 m in 0.02 s pushes at 5 m/s.
        if (d.length2() > 1.0f) s.lastPose = now;  // placed by game code: no push
        s.object->setInterpolationWorldTransform(s.lastPose);
        s.object->setWorldTransform(now);
        s.preVelocity = FromBt(now.getOrigin() - s.lastPose.getOrigin()) / dt;
        s.lastPose = now;
        s.stamp = stamp;
        world_.updateSingleAabb(s.object.get());
        return;
    }
    if (stamp == s.stamp) return;
    s.stamp = stamp;
    btTransform pose = StandalonePose(c);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    // The world refreshes only the boxes of active objects, so a sleeping static collider would
    // keep its old box without this call.
    world_.updateSingleAabb(s.object.get());
}

void World::Step(float dt) {
    // With zero substeps allowed, Bullet takes exactly one step of length dt and does not split or
    // accumulate time.
    world_.stepSimulation(dt, 0, dt);
}

void World::Pull() {
    for (Rigidbody* rb : Reg().bodies) {
        BodyState& b = Access::State(*rb);
        if (!b.inWorld) continue;
        const btTransform& t = b.body->getWorldTransform();
        // A dynamic body's Transform follows Bullet. A kinematic one is written only after
        // MovePosition or MoveRotation; otherwise the Transform is the source and stays untouched.
        if (!rb->isKinematic) {
            rb->transform->SetPosition(FromBt(t.getOrigin()));
            if (!rb->freezeRotation) rb->transform->SetRotation(FromBt(t.getRotation()));
            rb->velocity = FromBt(b.body->getLinearVelocity());
            rb->angularVelocity = FromBt(b.body->getAngularVelocity());
        } else if (b.movedThisStep) {
            rb->transform->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        }
        b.movedThisStep = false;
        // Must follow the writes above, or the next PushBody would take them for a teleport by
        // game code.
        b.stamp = Stamp(rb->transform);
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void World::CollectContacts() {
    contacts_.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const Proxy* pa = ProxyOf(m->getBody0());
        const Proxy* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        const bool trigger = pa->trigger || pb->trigger;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const float d = pt.getDistance();
            // Triggers need a real overlap; solid pairs count when close or pushed apart.
            if (trigger ? d > 0.0f : (d > kTouchDistance && pt.getAppliedImpulse() <= 0.0f))
                continue;
            Collider* ca = ColliderAt(*pa, pt.m_index0);
            Collider* cb = ColliderAt(*pb, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);  // points toward body 0
            Vector3 point =
                0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB()));
            // The lower id becomes `a`, matching the key. If ids 7 and 3 are swapped, a normal of
            // (0, 1, 0) becomes (0, -1, 0), so it still points toward `a`.
            if (ca->GetInstanceID() > cb->GetInstanceID()) {
                std::swap(ca, cb);
                normal = -normal;
            }
            contacts_.push_back({MakeKey(ca, cb), ca, cb, trigger, point, normal, d});
        }
    }
    std::stable_sort(contacts_.begin(), contacts_.end(),
                     [](const RawContact& x, const RawContact& y) { return x.key < y.key; });
}

void World::DispatchEvents() {
    CollectContacts();
    Registry& r = Reg();
    struct Event {
        size_t first, count;
    };
    std::vector<Event> events;
    current_.clear();
    // Walks the runs of equal keys. Contacts with keys A, A, B give the runs {0, 2} and {2, 1}; if
    // A was already touching, only B becomes an event. current_ comes out sorted, as the binary
    // search of the next step needs.
    for (size_t i = 0; i < contacts_.size();) {
        size_t j = i;
        while (j < contacts_.size() && contacts_[j].key == contacts_[i].key) ++j;
        current_.push_back(contacts_[i].key);
        if (!std::binary_search(r.touching.begin(), r.touching.end(), contacts_[i].key))
            events.push_back({i, j - i});
        i = j;
    }
    // Done before any callback and even without events, so that a pair which came apart is
    // forgotten and can enter again later.
    r.touching.swap(current_);
    if (events.empty()) return;

    // Callbacks may switch colliders off, move bodies or destroy objects (destruction waits for
    // the end of the frame); each pair is checked again just before it is sent.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> sides;
    sides.reserve(events.size());
    for (const Event& e : events) sides.emplace_back(contacts_[e.first].a, contacts_[e.first].b);
    for (size_t k = 0; k < events.size(); ++k) {
        Collider* a = sides[k].first.get();
        Collider* b = sides[k].second.get();
        if (!Live(a) || !Live(b)) continue;
        const Event& e = events[k];
        if (contacts_[e.first].trigger) {
            SendToSide(*a, [&](Component& c) { c.OnTriggerEnter(*b); });
            SendToSide(*b, [&](Component& c) { c.OnTriggerEnter(*a); });
            continue;
        }
        // Velocities and both Collision objects are made before anything is sent, so a callback on
        // one side cannot alter what the other side is told.
        const Vector3 va = VelocityOf(*a), vb = VelocityOf(*b);
        auto make = [&](Collider& self, Collider& other, float sign, const Vector3& vSelf,
                        const Vector3& vOther) {
            Collision col;
            col.collider = &other;
            col.gameObject = other.gameObject;
            col.rigidbody = other.attachedRigidbody();
            col.transform = other.transform;
            // Motion of the other collider as seen from this one: a ball at (10, 0, 0) hitting a
            // static wall receives (-10, 0, 0). Likewise `sign` turns the stored normal so that it
            // points toward the receiver.
            col.relativeVelocity = vOther - vSelf;
            col.contacts.reserve(e.count);
            for (size_t i = e.first; i < e.first + e.count; ++i)
                col.contacts.push_back({contacts_[i].point, contacts_[i].normal * sign,
                                        contacts_[i].separation, &self, &other});
            return col;
        };
        const Collision forA = make(*a, *b, 1.0f, va, vb);
        const Collision forB = make(*b, *a, -1.0f, vb, va);
        SendToSide(*a, [&](Component& c) { c.OnCollisionEnter(forA); });
        SendToSide(*b, [&](Component& c) { c.OnCollisionEnter(forB); });
    }
}

}  // namespace physics_detail
