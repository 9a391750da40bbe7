// The floating joystick, the round buttons and the input sampler that reads them or the keyboard.
#include <cmath>

#include "GUI/Joystick.h"
#include "GUI/JoystickButton.h"
#include "GameSettings.h"
#include "Gameplay/InputControl.h"
#include "HudFixture.h"

namespace {

/// Touches are given as devices report them: pixels from the top left.
void Finger(int id, float x, float y, TouchPhase phase) {
    // The touch is queued, so a test sees its effect only after the next Frames call.
    Input::QueueTouch(id, x, y, phase);
}

// Build makes a Play-state match with one Joystick whose four buttons are children of its object.
// Tests queue fingers, run frames, then read the components' public fields, the textured quads
// drawn, or a sampled InputControl. Each part has a texture of its own, which is how QuadsOf tells
// base, knob and button faces apart.
class TouchControlsTest : public HudTest {
protected:
    void Build() {
        Input::Reset();  // no finger left over from an earlier build
        BuildMatch(GameStates::Play, [this] {
            GameObject* root = GameObject::Create("Joystick");
            stick = root->AddComponent<Joystick>();
            stick->StickImage = &knob;
            stick->StickBackImage = &base;
            JoystickButton* b[4];
            for (int i = 0; i < 4; ++i) {
                b[i] = GameObject::Create("Button" + std::to_string(i), root->transform)
                           ->AddComponent<JoystickButton>();
                // Positions are centres as fractions of the screen. On 1280 x 720 the four buttons
                // sit at x = 832, 960, 1088 and 1216 px, all at y = 360, hence wholly in the right
                // half.
                b[i]->Position = {0.65f + 0.1f * float(i), 0.5f};
                b[i]->Size = {0.08f, 0.08f * 16.0f / 9.0f};  // round on 1280 x 720: 102.4 px
                b[i]->ButtonImage = &face;
            }
            // The order matters: ButtonA to ButtonD become indexes 0 to 3 of ButtonDown and
            // ButtonPressed in a sample.
            stick->ButtonA = b[0];
            stick->ButtonB = b[1];
            stick->ButtonC = b[2];
            stick->ButtonD = b[3];
        });
        Frames(1);
    }
    /// Samples like the human team does on the phone.
    InputControl Sample() {
        // A fresh InputControl per call means nothing carries over from an earlier sample, so two
        // calls in one frame must agree.
        InputControl in;
        in.UpdateControl(ControlInputTypes::Touch);
        return in;
    }
    Joystick* stick = nullptr;
    Texture2D knob{4, 4}, base{4, 4}, face{4, 4};
};

// ---- Joystick ----------------------------------------------------------------------------------

TEST_F(TouchControlsTest, RestsInTheBottomLeftCornerSizedByTheScreenHeight) {
    Build();
    // The touch sampler gets no joystick passed to it; the component publishes itself through this
    // static pointer.
    EXPECT_EQ(Joystick::GeneralJoystick, stick);
    // The sizes follow the height: 0.3 * 720 = 216 for the radius and knob, 0.4 * 720 = 288 for
    // the base. The resting centre is half the base plus a margin of 1 % of the width from the
    // left and bottom edges: 144 + 12.8 = 156.8, and 720 - 156.8 = 563.2.
    EXPECT_FLOAT_EQ(stick->StickMaxRadius, 216.0f);
    EXPECT_FLOAT_EQ(stick->FinalBackSize.x, 288.0f);
    EXPECT_FLOAT_EQ(stick->FinalSize.y, 216.0f);
    EXPECT_FLOAT_EQ(stick->FinalBackPosition.x, 156.8f);
    EXPECT_FLOAT_EQ(stick->FinalBackPosition.y, 563.2f);
    EXPECT_EQ(stick->Position, stick->FinalBackPosition);
    EXPECT_EQ(stick->touchId, -1);
    auto bases = QuadsOf(&base), knobs = QuadsOf(&knob);
    ASSERT_EQ(bases.size(), 1u);
    ASSERT_EQ(knobs.size(), 1u);
    // Rectangles start at the centre minus half the size: 156.8 - 144 = 12.8 and 563.2 - 144 =
    // 419.2 for the base. The knob shares that centre but is 216 px wide, so it starts at 156.8 -
    // 108 = 48.8.
    ExpectRect(bases[0].rect, Rect(12.8f, 419.2f, 288.0f, 288.0f));
    ExpectRect(knobs[0].rect, Rect(48.8f, 455.2f, 216.0f, 216.0f));
}

// A window resized during the match: the stick is laid out again from the new size, at rest in
// the new corner, or where a finger left it, at the same fraction of the screen; the round
// buttons stay round.
TEST_F(TouchControlsTest, AfterAResizeEverythingIsLaidOutFromTheNewScreen) {
    Build();
    // Only ButtonA gets KeepRound, which leaves ButtonB as the comparison: its size fractions must
    // stay exactly as Build set them.
    stick->ButtonA->KeepRound = true;
    Screen::width = 640;
    Screen::height = 480;
    Frames(1);
    EXPECT_FLOAT_EQ(stick->FinalBackSize.x, 192.0f);
    EXPECT_FLOAT_EQ(stick->StickMaxRadius, 144.0f);
    // The margin is 1 % of the new width, 6.4 px, on both axes, while the base is 0.4 * 480 = 192
    // px wide. Its lower edge thus ends at 480 - 6.4 = 473.6.
    EXPECT_FLOAT_EQ(stick->FinalBackPosition.x, 96.0f + 6.4f);
    EXPECT_FLOAT_EQ(stick->FinalBackPosition.y, 480.0f - (96.0f + 6.4f));
    auto bases = QuadsOf(&base);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_GE(bases[0].rect.y, 0.0f);
    EXPECT_LE(bases[0].rect.yMax(), 480.0f) << "the base is not cut off";
    const Vector2 a = stick->ButtonA->Size;
    // Size holds fractions of width and height, so being round means equal pixel lengths and not
    // equal fractions.
    EXPECT_FLOAT_EQ(a.x * 640.0f, a.y * 480.0f) << "round at 4:3";
    EXPECT_FLOAT_EQ(stick->ButtonB->Size.y, 0.08f * 16.0f / 9.0f) << "only KeepRound follows";

    // Moved by a finger: the base keeps its place as a fraction of the screen.
    Finger(1, 200, 200, TouchPhase::Began);
    Frames(1);
    // The finger is lifted before the next resize, so the stick is at rest but away from its
    // corner, which is the case under test.
    Finger(1, 200, 200, TouchPhase::Ended);
    Frames(1);
    Screen::width = 1280;
    Screen::height = 960;
    Frames(1);
    // 200 / 640 = 0.3125 of the width becomes 400 of 1280, and 200 / 480 of the height becomes 400
    // of 960.
    EXPECT_EQ(stick->FinalBackPosition, Vector2(400, 400));
    EXPECT_EQ(stick->Position, stick->FinalBackPosition);
}

TEST_F(TouchControlsTest, BaseJumpsToTheFingerAndTheOutputIsCappedButNotTheKnob) {
    Build();
    // A finger id other than 0 shows that touchId takes the touch's own id and not its place in
    // the list.
    Finger(3, 300, 400, TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(stick->isTouching);
    EXPECT_EQ(stick->touchId, 3);
    EXPECT_EQ(stick->FinalBackPosition, Vector2(300, 400));
    EXPECT_EQ(stick->StickOffset, Vector2(0, 0)) << "no deflection in the landing frame";

    Finger(3, 408, 400, TouchPhase::Moved);  // half of the 216 px radius to the right
    Frames(1);
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(stick->StickOffset.y, 0.0f);

    Finger(3, 300, -600, TouchPhase::Moved);  // far up, past the top of the screen
    Frames(1);
    // The finger is 1000 px above the base, about 4.6 radii, and the output stops at 1. Screen y
    // falls on the way up, so the sign is turned round for StickOffset.
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(stick->StickOffset.y, 1.0f) << "up is positive";
    // The knob's position stays on the raw finger, even off the screen; the cap applies to
    // StickOffset alone.
    EXPECT_EQ(stick->Position, Vector2(300, -600));
    EXPECT_EQ(stick->FinalBackPosition, Vector2(300, 400));

    Frames(1);  // the finger rests: the deflection holds
    EXPECT_FLOAT_EQ(stick->StickOffset.y, 1.0f);
}

TEST_F(TouchControlsTest, ASecondFingerOnTheLeftHalfChangesNothing) {
    Build();
    Finger(0, 300, 400, TouchPhase::Began);
    Frames(1);
    Finger(0, 408, 400, TouchPhase::Moved);
    Frames(1);
    // This touch also lands in the left half and would take the stick if it were free. The id
    // stored in touchId keeps it out, and neither its start nor its move may shift base, knob or
    // offset.
    Finger(1, 100, 300, TouchPhase::Began);
    Frames(1);
    Finger(1, 500, 100, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(stick->touchId, 0);
    EXPECT_EQ(stick->FinalBackPosition, Vector2(300, 400));
    EXPECT_EQ(stick->Position, Vector2(408, 400));
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 0.5f);
}

TEST_F(TouchControlsTest, BaseStaysWhereTheFingerLiftedUntilTheNextTouch) {
    Build();
    Finger(0, 300, 400, TouchPhase::Began);
    Frames(1);
    Finger(0, 350, 380, TouchPhase::Moved);
    Frames(1);
    Finger(0, 350, 380, TouchPhase::Ended);
    Frames(1);
    EXPECT_FALSE(stick->isTouching);
    // -1 means that no finger owns the stick.
    EXPECT_EQ(stick->touchId, -1);
    // Several idle frames are run because a base that slid back to its corner over time would
    // still look right after one.
    Frames(5);
    EXPECT_EQ(stick->FinalBackPosition, Vector2(350, 380));
    EXPECT_EQ(stick->Position, Vector2(350, 380));
    EXPECT_EQ(stick->StickOffset, Vector2(0, 0));

    // A new finger with another id takes the free stick and brings the base along.
    Finger(4, 200, 500, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(stick->FinalBackPosition, Vector2(200, 500));
    EXPECT_EQ(stick->touchId, 4);
}

TEST_F(TouchControlsTest, OnlyTheLeftHalfStartsTheStick) {
    const struct {
        float x;
        // The border is half the width, 1280 / 2 = 640 px, and is exclusive: 639.5 starts the
        // stick, 640 does not.
        bool starts;
    } cases[] = {{639.5f, true}, {640.0f, false}, {1000.0f, false}};
    for (const auto& c : cases) {
        // Rebuilding per row also resets Input; otherwise finger 0 of the previous row would still
        // be down.
        Build();
        Finger(0, c.x, 300, TouchPhase::Began);
        Frames(1);
        EXPECT_EQ(stick->isTouching, c.starts) << c.x;
    }
}

TEST_F(TouchControlsTest, OnePixelRunsAsFastAsAFullDeflection) {
    Build();
    Finger(0, 300, 400, TouchPhase::Began);
    Frames(1);
    Finger(0, 301, 400, TouchPhase::Moved);
    Frames(1);
    EXPECT_NEAR(stick->StickOffset.x, 1.0f / 216.0f, 1e-6f);
    // The sampler turns the offset into a direction of length 1, so a deflection of 1 / 216 gives
    // the same MoveDirection as a full one.
    const Vector3 slight = Sample().MoveDirection;
    // x = 900 is in the right half. That border applies to where a touch starts, so a finger that
    // owns the stick may cross it and keep steering.
    Finger(0, 900, 400, TouchPhase::Moved);
    Frames(1);
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 1.0f);
    const Vector3 full = Sample().MoveDirection;
    EXPECT_EQ(slight, Vector3(1, 0, 0));
    EXPECT_EQ(full, Vector3(1, 0, 0));

    Finger(0, 300, 300, TouchPhase::Moved);  // straight up the screen: toward +z
    Frames(1);
    EXPECT_EQ(Sample().MoveDirection, Vector3(0, 0, 1));
}

TEST_F(TouchControlsTest, AHiddenStickAndItsButtonsReportNothing) {
    Build();
    Finger(0, 300, 400, TouchPhase::Began);
    // x = 960 is in the right half, so this finger holds the button without competing for the
    // stick.
    Finger(1, 0.75f * 1280, 360, TouchPhase::Began);  // on ButtonB
    Frames(1);
    Finger(0, 400, 400, TouchPhase::Moved);
    Frames(1);
    // These two asserts prove that both fingers had an effect, so the empty sample further down
    // can be put down to the hiding and not to input that failed to arrive.
    ASSERT_GT(stick->StickOffset.x, 0.0f);
    ASSERT_TRUE(stick->ButtonB->Hold);
    // Both fingers stay down; just the parent object is switched off, and its child buttons go
    // with it. The sampler must then report neutral values instead of the last ones the components
    // held.
    stick->gameObject->SetActive(false);  // as GameControl does outside play and while paused
    Frames(1);
    const InputControl in = Sample();
    EXPECT_EQ(in.MoveDirection, Vector3(0));
    EXPECT_EQ(in.ButtonDown, (std::array<bool, 4>{}));
    EXPECT_EQ(in.ButtonPressed, (std::array<bool, 4>{}));
}

// ---- Buttons -----------------------------------------------------------------------------------

// The player's choice to hide the on-screen controls stops their drawing only: the stick still
// steers and the buttons still press, so the match plays the same.
TEST_F(TouchControlsTest, HiddenByTheSettingTheyDrawNothingButStillSteerAndPress) {
    Build();
    GameSettings::SetTouchControls(false);
    Finger(0, 300, 400, TouchPhase::Began);
    // This point is 2 px off ButtonC's centre (1088, 360) on each axis, and so counts as index 2
    // in the samples.
    Finger(1, 1090, 362, TouchPhase::Began);
    Frames(1);
    Finger(0, 408, 400, TouchPhase::Moved);
    Frames(1);
    EXPECT_TRUE(QuadsOf(&base).empty());
    EXPECT_TRUE(QuadsOf(&knob).empty());
    EXPECT_TRUE(QuadsOf(&face).empty());
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 0.5f);
    // The stick is at half deflection, yet the direction has length 1, hence the limit of 0.9.
    EXPECT_GT(Vec::Magnitude(Sample().MoveDirection), 0.9f) << "the stick steers";
    EXPECT_TRUE(stick->ButtonC->Hold);
    EXPECT_EQ(Sample().ButtonDown, (std::array<bool, 4>{false, false, true, false}));

    GameSettings::SetTouchControls(true);
    Frames(1);
    EXPECT_EQ(QuadsOf(&face).size(), 4u) << "shown again at once";
    EXPECT_EQ(QuadsOf(&knob).size(), 1u);
    // The setting is static and would reach later tests. Each check above is an EXPECT, so a
    // failed one still lets the test get here.
    GameSettings::Reset();
}

TEST_F(TouchControlsTest, ButtonHitAreaIsTheCircleOfHalfItsWidth) {
    // ButtonA: centre (832, 360), radius 51.2 px.
    const struct {
        Vector2 at;
        bool holds;
    } cases[] = {
        {{832, 360}, true},
        {{832 + 51, 360}, true},
        {{832, 360 - 51}, true},
        {{832 + 36, 360 + 36}, true},
        {{832 + 40, 360 + 40}, false},  // inside the drawn square
                                        // only
        {{832 + 52, 360}, false},
    };
    // The diagonal rows separate circle from square: (36, 36) lies 50.9 px from the centre, within
    // 51.2, while (40, 40) lies 56.6 px away although each offset alone would fit. Along one axis,
    // 51 px is in and 52 px is out.
    for (const auto& c : cases) {
        Build();
        Finger(0, c.at.x, c.at.y, TouchPhase::Began);
        Frames(1);
        EXPECT_EQ(stick->ButtonA->Hold, c.holds) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TouchControlsTest, PressedOnlyInTheFirstFrameOfAHoldAndTheButtonShrinks) {
    Build();
    JoystickButton* c = stick->ButtonC;  // centre (1088, 360)
    Finger(0, 1090, 362, TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(c->Hold);
    EXPECT_TRUE(c->Pressed);
    // Sampling does not use up the press: this call and the next one, in the same frame, both see
    // the button.
    EXPECT_EQ(Sample().ButtonPressed, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(Sample().ButtonDown, (std::array<bool, 4>{false, false, true, false}));
    // Drawn at 70 % around the same centre.
    auto faces = QuadsOf(&face);
    ASSERT_EQ(faces.size(), 4u);
    // 0.7 * 102.4 = 71.68 px, half of which is 35.84. Index 2 relies on the faces being drawn in
    // the order ButtonA to ButtonD.
    ExpectRect(faces[2].rect, Rect(1088 - 35.84f, 360 - 35.84f, 71.68f, 71.68f));

    // No new event is queued; the resting finger keeps Hold true while Pressed drops after its one
    // frame.
    Frames(1);
    EXPECT_TRUE(c->Hold);
    EXPECT_FALSE(c->Pressed);
    Finger(0, 1090, 362, TouchPhase::Ended);
    // The first frame handles the Ended touch and the second runs with no finger at all; Hold,
    // PreHold and FinalSize are expected back at rest after both.
    Frames(1);
    Frames(1);
    EXPECT_FALSE(c->Hold);
    EXPECT_FALSE(c->PreHold);
    EXPECT_EQ(c->FinalSize, c->Size);

    Finger(0, 1090, 362, TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(c->Pressed) << "a new hold presses again";
}

TEST_F(TouchControlsTest, TheSteeringFingerPressesAButtonItSlidesOnto) {
    Build();
    Finger(0, 600, 360, TouchPhase::Began);
    Frames(1);
    // The touch reaches the button in the Moved phase, so a button must accept a finger that did
    // not begin on it. That finger began at x = 600, in the left half, and owns the stick as well:
    // 232 px of travel is over the 216 px radius, so the offset is 1.
    Finger(0, 832, 360, TouchPhase::Moved);  // onto ButtonA
    Frames(1);
    EXPECT_TRUE(stick->ButtonA->Pressed);
    EXPECT_EQ(stick->touchId, 0);
    EXPECT_FLOAT_EQ(stick->StickOffset.x, 1.0f);
}

// ---- Sampler -----------------------------------------------------------------------------------

TEST_F(TouchControlsTest, KeyboardSamplesArrowsAndZXCD) {
    Build();
    Input::QueueKey(KeyCode::UpArrow, true);
    Input::QueueKey(KeyCode::LeftArrow, true);
    Input::QueueKey(KeyCode::Z, true);
    Input::QueueKey(KeyCode::D, true);
    Frames(1);
    InputControl in;
    in.UpdateControl(ControlInputTypes::Keyboard);
    // Left and up together would have length 1.41, so each part is scaled to the square root of
    // 0.5, about 0.707: negative x for left, positive z for up.
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(in.MoveDirection.x, -s, 1e-6f);
    EXPECT_NEAR(in.MoveDirection.z, s, 1e-6f);
    EXPECT_EQ(in.ButtonDown, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_TRUE(in.ButtonPressed[0]);
    Frames(1);
    // The same InputControl is sampled again, so UpdateControl has to clear the old ButtonPressed
    // entry itself while Z is still held.
    in.UpdateControl(ControlInputTypes::Keyboard);
    EXPECT_TRUE(in.ButtonDown[0]);
    EXPECT_FALSE(in.ButtonPressed[0]) << "pressed only in the frame the key went down";
}

TEST_F(TouchControlsTest, OtherInputTypesLeaveTheSamplerAlone) {
    Build();
    Input::QueueKey(KeyCode::Z, true);
    Frames(1);
    // Joy2 is the second human's key set (TwoPlayersTest).
    for (ControlInputTypes type : {ControlInputTypes::None, ControlInputTypes::Joy1}) {
        InputControl in;
        // These values differ from what the held Z would produce, index 0 and no direction, so
        // finding them unchanged shows that the call wrote nothing.
        in.ButtonDown = {false, true, false, false};
        in.MoveDirection = {0, 0, -1};
        in.UpdateControl(type);
        EXPECT_EQ(in.ButtonDown, (std::array<bool, 4>{false, true, false, false}));
        EXPECT_EQ(in.MoveDirection, Vector3(0, 0, -1));
    }
}

TEST_F(TouchControlsTest, TouchWithoutAJoystickReadsNoInput) {
    // No scene builder is passed, so this match has no Joystick object.
    BuildMatch(GameStates::Play);
    Finger(0, 300, 300, TouchPhase::Began);
    Frames(1);
    InputControl in;
    // All four start as true, so the test can tell a cleared array from one that was left alone.
    in.ButtonDown = {true, true, true, true};
    in.UpdateControl(ControlInputTypes::Touch);
    EXPECT_EQ(in.ButtonDown, (std::array<bool, 4>{}));
    EXPECT_EQ(in.MoveDirection, Vector3(0));
}

}  // namespace
