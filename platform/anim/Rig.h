#pragma once
// The standard humanoid figure: a transform hierarchy of named bones under a root, with
// proportions from a height and a boy/girl flag. Render code hangs meshes on the bones; the
// Animator writes their local poses every frame.
//
// Axes are the figure's own: +x right, +y up, +z forward (the root's facing). At rest every bone
// has the identity local rotation, so pose angles read in the figure's axes.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

class Transform;
class GameObject;

/// Bones of the standard rig, parents before children.
enum class RigBone : uint8_t {
    Hips,   ///< pelvis; child of the root, at hip-joint height
    Spine,  ///< lower back
    Chest,  ///< rib cage
    Neck,
    Head,       ///< the skull's pivot, at the top of the neck
    HeadBone,   ///< attach point of the head object (head centre); look-at target of the game
    ShoulderL,  ///< collar bone; BoneAdjuster-style offsets move it
    UpperArmL,
    LowerArmL,
    HandL,
    ShoulderR,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,  ///< ankle
    UpperLegR,
    LowerLegR,
    FootR,
    BallBone,  ///< carry point of the ball in front of the feet; child of the root
    Count
};
inline constexpr int kRigBoneCount = int(RigBone::Count);

/// Object name of a bone: "Hips", "UpperArm.L", "BallBone", ...
std::string_view RigBoneName(RigBone bone);
/// The bone with that object name, if any.
std::optional<RigBone> RigBoneFromName(std::string_view name);
/// The parent bone, or nullopt for bones hung directly on the root (Hips, BallBone).
std::optional<RigBone> RigBoneParent(RigBone bone);

/// How to build a figure.
struct RigDesc {
    float height = 1.7f;             ///< m, soles to the top of the head, > 0
    bool girl = false;               ///< girl proportions: narrower shoulders, wider hips
    float ballCarryForward = 0.35f;  ///< m, BallBone ahead of the root along +z
    float ballCarryHeight = 0.11f;   ///< m, BallBone above the ground (the carried ball's centre)
};

/// Dimensions of a built figure, in metres. Poses read them so that crouches and jumps scale.
struct RigInfo {
    float height = 1.7f;
    bool girl = false;
    float hipHeight = 0;     ///< hip joints above the ground
    float upperLeg = 0;      ///< hip to knee
    float lowerLeg = 0;      ///< knee to ankle
    float ankleHeight = 0;   ///< ankle above the ground
    float footLength = 0;    ///< ankle to toe, along +z
    float spine = 0;         ///< Spine to Chest
    float chest = 0;         ///< Chest to Neck
    float neck = 0;          ///< Neck to Head
    float headRadius = 0;    ///< HeadBone to the top of the head
    float shoulderHalf = 0;  ///< midline to the shoulder joint (UpperArm)
    float hipHalf = 0;       ///< midline to the hip joint (UpperLeg)
    float upperArm = 0;
    float lowerArm = 0;
    float hand = 0;
    float ballForward = 0;
    float ballHeight = 0;
};

/// The built figure: bone handles and their rest offsets. Lives on the root object.
class Rig : public Component {
public:
    /// Builds the bone objects under `root` (whose GameObject gets this component) and returns it.
    /// `root` must not already carry a Rig.
    static Rig* Build(Transform* root, const RigDesc& desc = {});
    /// Dimensions and rest offsets for a description, without building anything.
    static RigInfo Measure(const RigDesc& desc);

    /// The bone's transform, or null once its object is gone.
    Transform* Bone(RigBone bone) const;
    /// The bone with that object name ("UpperArm.L"), or null.
    Transform* Bone(std::string_view name) const;
    const RigInfo& info() const { return info_; }
    /// Local position of the bone at rest (in its parent bone, or in the root).
    const Vector3& RestPosition(RigBone bone) const { return rest_[size_t(bone)]; }
    /// Local vector from the bone's origin to the end of its segment (the next joint, the toe,
    /// the top of the head), for hanging a mesh along it. Zero for attach points.
    Vector3 Segment(RigBone bone) const;
    /// Puts every bone back to its rest pose.
    void ApplyRest();

    /// Writes local rotations and rest + offset positions to every bone that still exists.
    void Write(const Quaternion* rotations, const Vector3* offsets);

private:
    RigInfo info_;
    std::array<Vector3, kRigBoneCount> rest_{};
    std::array<Ref<GameObject>, kRigBoneCount> bones_{};
};
