/*
 * Converts points between world, viewport and screen for a camera, and finds cameras through a
 * list that constructors and destructors keep in creation order. A world point goes through the
 * view matrix and the projection to viewport fractions, then to pixels; the way back undoes the
 * projection by hand in ViewportToCamera and applies the inverse view. The z carried along is the
 * distance in front of the camera, not a depth-buffer value. Const methods fill the two matrix
 * caches, so one camera must not be queried from two threads at once.
 */
#include "Camera.h"

#include <algorithm>
#include <array>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "core/Screen.h"

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}
Camera::~Camera() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->gameObject->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width), h = float(Screen::height);
    // The edges are clamped, not the size, so a viewport partly off the screen is cut: x -0.25
    // with width 0.5 gives edges 0 and 0.25.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}
int Camera::pixelWidth() const {
    return int(pixelRect().width);
}
int Camera::pixelHeight() const {
    return int(pixelRect().height);
}
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
/// Same bits: a cached matrix is reused only for exactly the inputs it was made from.
template <class T>
bool Same(const T& a, const T& b) {
    using Bits = std::array<unsigned char, sizeof(T)>;
    // Unlike ==, this takes a NaN as equal to itself, so such an input does not remake the matrix
    // at each call.
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}
}  // namespace

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Rigid part of the transform only: a scaled camera object must not squash the view.
    Vector3 p = transform ? transform->position() : Vector3(0);
    Quaternion q = transform ? transform->rotation() : Quat::identity;
    if (view_.valid && Same(view_.position, p) && Same(view_.rotation, q)) return view_.matrix;
    Matrix4x4 camToWorld = glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(q);
    // The flip comes last, after the inverse: a point 5 m ahead has z 5 in the camera's own frame
    // and -5 in OpenGL's.
    view_.matrix = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
    view_.position = p;
    view_.rotation = q;
    view_.valid = true;
    return view_.matrix;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    const ProjectionInputs in{fieldOfView, nearClipPlane,         farClipPlane, orthographicSize,
                              a,           uint32_t(orthographic)};
    ProjectionCache& c = projection_;
    if (c.valid && Same(c.inputs, in)) return c.matrix;
    // Keeps the depth range from being empty, which would divide by zero: near 0.3 with far 0.1
    // gives a far of 0.3003.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n * 1.001f);
    if (orthographic) {
        float h = orthographicSize, w = h * a;
        c.matrix = glm::ortho(-w, w, -h, h, n, f);
    } else {
        float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f);
        c.matrix = glm::perspective(fov * Mathf::Deg2Rad, a, n, f);
    }
    c.inputs = in;
    c.valid = true;
    return c.matrix;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * eye;
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToCamera(const Vector3& v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f, d = v.z;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, -d};
    // Half the view height at 1 m. The clamp must match projectionMatrix, or a point would not
    // survive the trip there and back.
    float t = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    return {nx * d * t * aspect(), ny * d * t, -d};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(ViewportToCamera(viewport), 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

ViewRay Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Two depths through one viewport point give the direction for both projections: perspective
    // rays spread, orthographic ones stay parallel.
    Vector3 nearP = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farP = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return {nearP, Vec::Normalize(farP - nearP)};
}

ViewRay Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}
