// The on-screen joystick the classroom walk reads.
#include "GuiFixture.h"
#include "gui/VirtualJoystick.h"

namespace {
// Drives a joystick in the lower left of the screen with mouse, touch and arrow keys, and reads it
// back through the static GetAxis calls. SetUp loads a scene holding the stick, and input that is
// queued takes effect in the next frame. Pixel y grows downwards while the vertical axis is
// positive upwards.
class VirtualJoystickTest : public GuiTest {
protected:
    VirtualJoystick* stick = nullptr;

    void SetUp() override {
        GuiTest::SetUp();
        LoadScene("Classroom", [&] {
            stick = GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
            stick->area = Rect(0, 0.5f, 0.5f, 0.5f);  // lower-left quarter: x < 640, y >= 360
            stick->radius = 0.1f;                     // 72 px for a full deflection
        });
    }
    Vector2 Axes() const {
        return {VirtualJoystick::GetAxis(0, "Horizontal"), VirtualJoystick::GetAxis(0, "Vertical")};
    }
};

TEST_F(VirtualJoystickTest, NoJoystickReadsZero) {
    // Replaces the scene from SetUp, so `stick` must not be used in this test.
    LoadScene("Empty", [] {});
    Input::QueueKey(KeyCode::RightArrow, true);
    Frames(1);
    EXPECT_EQ(VirtualJoystick::GetAxis(0, "Horizontal"), 0.0f);
    EXPECT_EQ(VirtualJoystick::GetAxis(0, "Vertical"), 0.0f);
}

TEST_F(VirtualJoystickTest, MouseDragFromInsideTheAreaDeflectsUpToOne) {
    Input::QueueMouseMove(300, 500);
    Input::QueueMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(stick->dragging());
    EXPECT_EQ(Axes(), Vector2(0, 0)) << "the base jumps to where the drag starts";

    // 36 px of the 72 px radius gives 0.5.
    Input::QueueMouseMove(336, 500);  // half the radius to the right
    Frames(1);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Axes().y, 0.0f, 1e-5f);

    Input::QueueMouseMove(300, 300);  // far up, even outside the area: capped at 1
    Frames(1);
    EXPECT_NEAR(Axes().x, 0.0f, 1e-5f);
    EXPECT_NEAR(Axes().y, 1.0f, 1e-5f);

    Input::QueueMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(stick->dragging());
    EXPECT_EQ(Axes(), Vector2(0, 0));
}

TEST_F(VirtualJoystickTest, TouchDragAndPressesOutsideTheArea) {
    Input::QueueTouch(2, 900, 500, TouchPhase::Began);  // right half: not the joystick's
    Frames(1);
    EXPECT_FALSE(stick->dragging());
    Input::QueueTouch(5, 100, 600, TouchPhase::Began);
    Frames(1);
    // The finger moves about 102 px diagonally, beyond the radius, so the deflection is cut to
    // length 1 and each axis reads about -0.707.
    Input::QueueTouch(5, 100 - 72, 600 + 72, TouchPhase::Moved);
    Frames(1);
    EXPECT_NEAR(Axes().x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(Axes().y, -std::sqrt(0.5f), 1e-4f);
    // A cancelled touch lets go of the stick just as a release does.
    Input::QueueTouch(5, 28, 672, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Axes(), Vector2(0, 0));
}

TEST_F(VirtualJoystickTest, ArrowKeysSteerOnDesktopOnly) {
    Input::QueueKey(KeyCode::RightArrow, true);
    Input::QueueKey(KeyCode::DownArrow, true);
    Frames(1);
    // Keys give each axis its full value, without the cut to length 1 that a diagonal drag gets.
    EXPECT_EQ(Axes(), Vector2(1, -1));
    // No frame runs after the switch, so the platform is looked at when the axis is read.
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Axes(), Vector2(0, 0));
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    stick->gameObject->SetActive(false);
    EXPECT_EQ(Axes(), Vector2(0, 0)) << "an inactive joystick counts as none";
}
}  // namespace
