// Projection between the world and the screen (pixels, origin bottom-left).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"

namespace {
// Fixture for projection tests on a 1280 by 720 screen. Cameras are made inside LoadScene
// callbacks, and the tests then call the projection methods directly without running a frame.
class CameraTest : public RenderTest {
protected:
    Camera* MakeCamera(const Vector3& pos, const Vector3& lookAt,
                       const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("Cam");
        go->tag = tag;
        go->transform->SetPosition(pos);
        // A target equal to the position gives no direction to look in, so the camera keeps its
        // initial rotation, which faces +z.
        if (lookAt != pos) go->transform->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    Camera* cam = nullptr;
    LoadScene("S", [&] { cam = MakeCamera({0, 0, 0}, {0, 0, 0}); });
    // t is the tangent of half the 60 degree vertical field of view. At depth d the view reaches d
    // * t up and d * t * aspect sideways. For {1, 0, 10} that is about 10.26 sideways, so x = 640
    // + 640 / 10.26, or about 702.4.
    const float t = std::tan(30.0f * Mathf::Deg2Rad), aspect = 1280.0f / 720.0f;
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 10}, {640, 360, 10}},                            // centre of view, z = distance
        {{1, 0, 10}, {640 + 640 / (10 * t * aspect), 360, 10}},  // right of centre
        {{0, 2, 5}, {640, 360 + 360 * 2 / (5 * t), 5}},          // above centre: larger y
        {{-10 * t * aspect, -10 * t, 10}, {0, 0, 10}},           // bottom-left corner of the view
        {{0, 0, -4}, {640, 360, -4}},                            // behind: negative z
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForAMovedCamera) {
    Camera* cam = nullptr;
    LoadScene("S", [&] { cam = MakeCamera({3, 12, -20}, {1, 0, 4}); });
    // Changed after the camera was made, so both directions of the projection must use the current
    // angle.
    cam->fieldOfView = 40.0f;
    for (Vector3 p : {Vector3(1, 0, 4), Vector3(-6, 2, 10), Vector3(8, 0.5f, -3)}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        // s.z carries the depth, without which a pixel would stand for a whole line of world
        // points.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vec::Distance(back, p), 0.0f, 1e-3f);
        ViewRay ray = cam->ScreenPointToRay(s);
        // The cross product of two unit vectors is as long as the sine of the angle between them,
        // so near 0 means the ray runs along the line through p.
        EXPECT_NEAR(Vec::Magnitude(Vec::Cross(ray.direction, Vec::Normalize(p - ray.origin))), 0.0f,
                    1e-4f);
    }
    // This is the point the camera looks at, so it must land in the middle of the screen at any
    // field of view.
    Vector3 centre = cam->WorldToScreenPoint(Vector3(1, 0, 4));
    EXPECT_NEAR(centre.x, 640, 0.05f);
    EXPECT_NEAR(centre.y, 360, 0.05f);
    EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 0.5f, centre.z}).y, 0.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    Camera *untagged = nullptr, *first = nullptr, *second = nullptr;
    LoadScene("S", [&] {
        untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
        first = MakeCamera({0, 0, 0}, {0, 0, 0});
        second = MakeCamera({0, 0, 0}, {0, 0, 0});
    });
    // The untagged camera was created first, so creation order alone does not decide.
    EXPECT_EQ(Camera::main(), first);
    first->enabled = false;
    EXPECT_EQ(Camera::main(), second);
    second->gameObject->SetActive(false);
    // The untagged camera is still enabled and active, yet it is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}
}  // namespace
