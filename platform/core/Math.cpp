/*
 * Builds, converts and blends rotations on top of glm, taking and returning angles in degrees.
 * Euler is composed from AngleAxis, EulerAngles takes the same order apart again, and
 * RotateTowards combines Angle with Slerp. Directions are normalised first, and one too short to
 * normalise gives the identity instead of NaN.
 */
#include "Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec::Normalize(axis);
    if (Vec::SqrMagnitude(n) == 0.0f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // z first, then x, then y, so that yaw is applied last.
    return AngleAxis(y, Vec::up) * AngleAxis(x, Vec::right) * AngleAxis(z, Vec::forward);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
    // axis and can't be told apart. The other branch gives the whole turn to y and sets z to 0.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Maps to [0, 360): -30 becomes 330. A tiny negative angle plus 360 can round to exactly 360,
    // which the last test turns into 0.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Vec::Normalize(forwardIn);
    if (Vec::SqrMagnitude(f) == 0.0f) return identity;
    Vector3 r = Vec::Cross(upIn, f);
    if (Vec::SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = Vec::Cross(std::fabs(f.y) < 0.99f ? Vec::up : Vec::right, f);
    }
    r = Vec::Normalize(r);
    Vector3 u = Vec::Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec::Normalize(from), b = Vec::Normalize(to);
    if (Vec::SqrMagnitude(a) == 0 || Vec::SqrMagnitude(b) == 0) return identity;
    return glm::rotation(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Dots within 1e-6
    // of 1, about 0.16 degrees, count as no angle at all.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b when the dot is negative takes the shorter way round. Without it, blending a with
    // -a halfway would give a zero quaternion.
    Quaternion b = glm::dot(a, bIn) < 0 ? -bIn : bIn;
    Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                 a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target. Otherwise 90 degrees apart with a
    // limit of 30 gives t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

}  // namespace Quat
