#pragma once
// A view into the scene. Cameras look along their transform's forward (+z) with up +y.
// Screen points are pixels with the origin at the bottom-left of the screen.
#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A half-line from the camera through a screen point.
struct ViewRay {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  ///< unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     ///< degrees, vertical, (0, 180)
    float nearClipPlane = 0.3f;    ///< m, > 0
    float farClipPlane = 1000.0f;  ///< m, > nearClipPlane
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< m, half the view height when orthographic
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< used by SolidColor
    float depth = 0.0f;                                ///< cameras draw in increasing depth order
    Rect rect{0, 0, 1, 1};  ///< viewport as fractions of the screen, origin bottom-left
    int cullingMask = ~0;   ///< bit n set = draws objects on layer n

    /// The first enabled camera on an active object tagged "MainCamera", in creation order, or
    /// null.
    static Camera* main();
    /// Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    /// Viewport in pixels (origin bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  ///< width / height of the viewport

    /// World to camera space in OpenGL's convention (the camera looks along -z there).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    /// Pixels from the bottom-left; z = distance in front of the camera along its view (negative
    /// behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport fractions (0-1 from the bottom-left); z as for WorldToScreenPoint.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point at screen (x, y) pixels and z metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    ViewRay ScreenPointToRay(const Vector3& screen) const;
    ViewRay ViewportPointToRay(const Vector3& viewport) const;

private:
    Vector3 ViewportToCamera(const Vector3& viewport) const;

    // The GUI projects many points a frame through the same view: the matrices are kept for
    // the exact inputs they were made from and remade when any of them differs.
    struct ViewCache {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Matrix4x4 matrix{1.0f};
        bool valid = false;
    };
    /// What a projection is made from; no padding, so two are compared by their bits.
    struct ProjectionInputs {
        float fieldOfView = 0, nearClip = 0, farClip = 0, size = 0, aspect = 0;
        uint32_t orthographic = 0;
    };
    struct ProjectionCache {
        ProjectionInputs inputs;
        Matrix4x4 matrix{1.0f};
        bool valid = false;
    };
    mutable ViewCache view_;
    mutable ProjectionCache projection_;
};
