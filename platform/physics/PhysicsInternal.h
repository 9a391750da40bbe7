#pragma once
// Private to platform/physics: the Bullet side of the physics components. Never include this
// from a public header; game code must not see Bullet types.
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameObject.h"
#include "physics/Physics.h"

class PhysicsSystem;

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// How a Bullet object takes part in the simulation.
enum class Kind : uint8_t {
    Static,     ///< no Rigidbody: never moves by itself
    Kinematic,  ///< moved by game code; pushes dynamic bodies
    Dynamic,    ///< simulated
    Character,  ///< a CharacterController's capsule (kinematic, moved by Move)
};

/// What every Bullet object's user pointer points at.
struct Proxy {
    Kind kind = Kind::Static;
    bool trigger = false;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;    ///< the body (for bodies and for triggers attached to one)
    std::vector<Collider*> colliders;  ///< a body's colliders in compound child order; else one
    bool direct = false;               ///< a body using its only collider's shape, no compound
};

/// The inputs a shape was built from; a change rebuilds it.
struct ShapeKey {
    int type = -1;
    Vector3 center{0, 0, 0};
    Vector3 dims{0, 0, 0};  ///< sphere radius / capsule radius, height / box size
    int direction = 1;
    Vector3 scale{1, 1, 1};
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderState {
    bool registered = false;    ///< enabled and active: part of the world
    bool everEnabled = false;   ///< a later enable ends the exemptions it had
    bool triggerBuilt = false;  ///< isTrigger when last placed
    bool readd = false;         ///< re-insert into the broadphase at the next sync
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    Rigidbody* body = nullptr;  ///< the body whose shape holds this collider; null when standalone
    // Standalone object (static collider, trigger, character capsule)
    Proxy proxy;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    uint64_t stamp = ~0ull;  ///< pose stamp at the last sync (relative to the body when in one)
    btTransform lastPose = btTransform::getIdentity();  ///< character: pose at the last step
    Vector3 preVelocity{0, 0, 0};                       ///< character: m/s during the last step
};

struct BodyState {
    bool registered = false;
    bool dirty = true;  ///< shape, mass or flags need a rebuild
    Proxy proxy;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<uint64_t> childStamps;
    bool inWorld = false;
    bool kinematicBuilt = false;
    bool freezeBuilt = false;
    float massBuilt = -1.0f;
    float minExtent = 0.0f;  ///< m, smallest radius or half size of its colliders (0: no sweeps)
    uint64_t stamp = ~0ull;
    Vector3 preVelocity{0, 0, 0};  ///< m/s the step started with (for relative velocities)
    // Queued by game code for the next step
    Vector3 pendingVelocity{0, 0, 0};      ///< m/s, from impulses and velocity changes
    Vector3 pendingAcceleration{0, 0, 0};  ///< m/s², from forces and accelerations
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    bool movedThisStep = false;
};

struct Access {
    static ColliderState& State(const Collider& c) { return *c.state_; }
    static BodyState& State(const Rigidbody& r) { return *r.state_; }
    static void SetMoveResult(CharacterController& cc, CollisionFlags f, const Vector3& v) {
        cc.flags_ = f;
        cc.velocity_ = v;
    }
};

/// Unordered pair of colliders by instance id, lower id first.
struct PairKey {
    uint64_t lo = 0, hi = 0;
    auto operator<=>(const PairKey&) const = default;
};
inline PairKey MakeKey(const Collider* a, const Collider* b) {
    uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

class World;

/// Everything that outlives a world: the registered components and the exemptions.
struct Registry {
    std::vector<Collider*> colliders;  ///< enabled and active, in the order they were enabled
    std::vector<Rigidbody*> bodies;
    std::vector<PairKey> exemptions;  ///< sorted
    std::vector<PairKey> touching;    ///< sorted; pairs in contact or overlap after the last step
    World* world = nullptr;
    PhysicsSystem* system = nullptr;
    bool structureDirty = true;
};
Registry& Reg();

inline Proxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}
inline Proxy* ProxyOf(const btBroadphaseProxy* p) {
    return p ? ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

bool Ignored(const Collider* a, const Collider* b);
/// Every collider pair between the two objects is exempt.
bool Exempt(const Proxy& a, const Proxy& b);
/// The enabled Rigidbody nearest up the hierarchy, or null.
Rigidbody* NearestBody(const Collider& c);

// Lifecycle hooks of the components.
void ColliderEnabled(Collider& c);
void ColliderDisabled(Collider& c);
void ColliderDestroyed(Collider& c);
void BodyEnabled(Rigidbody& r);
void BodyDisabled(Rigidbody& r);
/// Makes a collider's pairs be looked for again (after an exemption was lifted).
void Refind(Collider& c);
/// A body holding several colliders rebuilds its contacts (a child-level exemption changed).
void RefreshCompound(Collider& c);

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 normal{0, 0, 0};
};

/// Bullet's world with one change before the solver runs: contacts that are still apart
/// (speculative and swept contacts) bounce with the materials' restitution when the bodies meet
/// within the step and stay inactive otherwise. Left alone, Bullet slows such a body to land
/// exactly on the surface and the bounce that follows loses most of its speed.
class GameDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void solveConstraints(btContactSolverInfo& info) override;
};

/// A Bullet dynamics world with the game's filtering, events and queries.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    /// Bullet's default pools hold 4,096 contact manifolds and pair algorithms (4 MB, every page
    /// written when the pool is made); a match keeps a few dozen. Beyond the pool Bullet takes
    /// the heap, so the simulation is the same either way.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    World& operator=(const World&) = delete;

    /// Adds, removes and rebuilds objects after components were switched on or off.
    void SyncStructure();
    /// Structure, shapes, poses and velocities into Bullet before a step of dt seconds.
    void Sync(float dt);
    void Step(float dt);
    /// Poses and velocities back into the components.
    void Pull();
    /// Sends OnCollisionEnter / OnTriggerEnter for pairs that began touching in this step.
    void DispatchEvents();

    void RemoveStandalone(Collider& c);
    void DetachFromBody(Collider& c);
    void RemoveBody(Rigidbody& r);

    int objectCount() const { return world_.getNumCollisionObjects(); }

    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, RaycastHit* hit);
    CollisionFlags MoveCharacter(CharacterController& cc, const Vector3& motion, Vector3& moved);

private:
    /// One manifold point between two colliders, oriented so that `normal` points toward `a`.
    struct RawContact {
        PairKey key;
        Collider* a;
        Collider* b;
        bool trigger;
        Vector3 point, normal;
        float separation;
    };
    void DetectChanges();
    void PlaceStandalone(Collider& c);
    void RebuildBody(Rigidbody& r);
    bool RebuildShapeIfChanged(Collider& c);
    void PushBody(Rigidbody& r, float dt);
    void PushStandalone(Collider& c, float dt);
    void UpdateCompoundChildren(Rigidbody& r);
    void CollectContacts();
    SweepHit Sweep(const ColliderState& self, const btConvexShape& shape, const Vector3& from,
                   const Vector3& to) const;
    Vector3 Depenetrate(ColliderState& self, Vector3 pos);
    void SlideMove(ColliderState& self, const btConvexShape& shape, Vector3& pos, Vector3 delta,
                   float skin, float cosSlope, bool horizontal, CollisionFlags& flags) const;
    float SweepStop(ColliderState& self, const btConvexShape& shape, Vector3& pos,
                    const Vector3& delta, float skin, float cosSlope, CollisionFlags* flags,
                    SweepHit* hit) const;

    btDefaultCollisionConfiguration config_{SmallPools()};
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    GameDynamicsWorld world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<RawContact> contacts_;
    std::vector<PairKey> current_;
};

}  // namespace physics_detail
