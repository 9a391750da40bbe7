#pragma once
#include <string_view>
#include <vector>

#include "Math.h"

class GameObject;

/// Position, rotation and scale of a GameObject within its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject* const gameObject;

    // Hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a slash-separated path of child names ("a/b/c").
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // Local pose
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    // World pose
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec::forward; }
    Vector3 right() const { return rotation() * Vec::right; }
    Vector3 up() const { return rotation() * Vec::up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quat::Inverse(rotation()) * d;
    }

    void Translate(const Vector3& d) { SetPosition(position() + d); }
    /// Rotates by Euler degrees in local space.
    void Rotate(const Vector3& euler) { SetLocalRotation(localRotation_ * Quat::Euler(euler)); }
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec::up);
    void LookAt(const Transform& target, const Vector3& up = Vec::up) {
        LookAt(target.position(), up);
    }

    /// Bumped on every change of this transform's local pose; physics uses it to detect teleports.
    uint32_t changeCount() const { return changeCount_; }

private:
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    uint32_t changeCount_ = 0;

    // The world pose is cached: a change of the local pose marks this transform and everything
    // below it stale, and the next read rebuilds the chain from the nearest fresh ancestor.
    // A stale transform's descendants are always stale too, so marking stops at one.
    void Touch();
    void RefreshWorld() const;
    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool stale_ = true;
    // Children placed in world space invert their parent's matrix; most parents hold still.
    mutable Matrix4x4 worldInverse_{1.0f};
    mutable bool inverseStale_ = true;
};
