/*
 * Stores each transform's local pose and derives the world pose from it on demand through the
 * parent chain. Setters write the local fields, mark the subtree stale through Touch and bump the
 * change counter; the world setters first convert their argument into the parent's space. Reads of
 * the world matrix go through RefreshWorld, while a root answers position and rotation straight
 * from its local fields. Parent and child links are raw pointers, kept in step by SetParent and
 * the destructor.
 */
#include "Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "GameObject.h"

Transform::~Transform() {
    if (parent_) std::erase(parent_->children_, this);
    // Children are not deleted: they become roots, and their unchanged local values count as world
    // values from then on.
    for (Transform* c : children_) {
        c->parent_ = nullptr;
        c->Touch();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose is read before the links change, because it resolves through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Dividing by the new parent's scale keeps the world scale: 2 under a parent of 4 becomes
        // 0.5 locally. An axis where the parent is 0 takes the world value undivided.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    Touch();
    ++changeCount_;
    gameObject->RefreshActive(parent_ ? parent_->gameObject->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[index] : nullptr;
}

// Follows the first living child with each name and does not backtrack: with two children "a",
// "a/b" fails if only the second holds "b". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject->alive() && c->gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::Touch() {
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->Touch();
}

void Transform::RefreshWorld() const {
    if (!stale_) return;
    // T * R * S, built directly: rotation columns scaled, translation in the last column.
    Matrix4x4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vector4(localPosition_, 1.0f);
    if (parent_) {
        // The parent is refreshed first, so a fresh transform never sits below a stale one, which
        // Touch's early exit relies on.
        parent_->RefreshWorld();
        world_ = parent_->world_ * m;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = m;
        worldRotation_ = localRotation_;
    }
    stale_ = false;
    inverseStale_ = true;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
    ++changeCount_;
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
    ++changeCount_;
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
    ++changeCount_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    RefreshWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Must come before the flag test: Touch leaves inverseStale_ alone, and only a rebuild here
    // sets it.
    RefreshWorld();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    RefreshWorld();
    return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) {
    if (!parent_)
        localPosition_ = p;
    else
        localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
    Touch();
    ++changeCount_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ =
        parent_ ? glm::normalize(Quat::Inverse(parent_->rotation()) * q) : glm::normalize(q);
    Touch();
    ++changeCount_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Half a turn about the y axis through (1,0,0) takes (3,0,0) to (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (Vec::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}
