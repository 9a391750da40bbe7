// SDL events, built by hand (no window or device needed), through SdlInput into Input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/Screen.h"
#include "input/Input.h"
#include "input/ScriptPad.h"
#include "input_sdl/SdlInput.h"

namespace {
// Each helper fills in one SDL_Event and hands it straight to SdlInput::HandleEvent, bypassing
// SDL's queue. Frame then calls Input::BeginFrame, after which the tests read the down, held and
// up states and the touches through Input's static functions.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both Close and Input::Reset are needed: Reset keeps the name and layout of the connected
        // pad, and closing the devices is what forgets them.
        SdlInput::Close();
        Input::SetMouseAsTouch(false);
        Input::Reset();
        // The size matters to the touch tests: finger fractions are scaled by it, and y is flipped
        // against the height.
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The state is all static, so it is put back after each test too, not just before the next one
    // in this fixture.
    void TearDown() override { SetUp(); }

    // Scancode (physical key) and keycode (layout's meaning) are separate parameters so that a
    // test can make them disagree. The result is HandleEvent's answer: true when the event was
    // consumed.
    static bool Key(SDL_Scancode sc, SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return SdlInput::HandleEvent(e);
    }
    static void Mouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SdlInput::HandleEvent(e);
    }
    static void Button(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SdlInput::HandleEvent(e);
    }
    // SDL reports fingers as fractions of the window from 0 to 1, not in pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SdlInput::HandleEvent(e);
    }
    static void PadPress(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = Uint8(b);
        SdlInput::HandleEvent(e);
    }
    // SDL sends one axis per event, so a stick position takes two. After the first one, the new x
    // is briefly paired with the old y.
    static void Stick(SDL_JoystickID pad, int x, int y) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = Sint16(x);
        SdlInput::HandleEvent(e);
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = Sint16(y);
        SdlInput::HandleEvent(e);
    }
    static void Frame() { Input::BeginFrame(); }
};

TEST_F(SdlInputTest, KeyGoesDownInExactlyOneFrameAndRepeatsAreIgnored) {
    EXPECT_TRUE(Key(SDL_SCANCODE_Z, SDLK_z, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    EXPECT_TRUE(Key(SDL_SCANCODE_Z, SDLK_z, true, true)) << "a repeat is consumed";
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    // A release has its own single frame, like a press: GetKeyUp is true in the next frame and
    // false in the one after.
    Key(SDL_SCANCODE_Z, SDLK_z, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Z));
}

TEST_F(SdlInputTest, KeysFollowTheLayoutAndFallBackToThePhysicalKey) {
    Key(SDL_SCANCODE_W, SDLK_z, true);              // AZERTY: the key labelled Z
    Key(SDL_SCANCODE_X, SDL_Keycode(0x447), true);  // Cyrillic layout: no Latin letter
    // The keypad's Enter arrives as the ordinary Return key, so game code needs to ask for just
    // one of them.
    Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    // One event presses one key: the layout's Z wins, and the physical W must not go down beside
    // it.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::X));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Key(SDL_SCANCODE_F13, SDLK_F13, true))
        << "keys the game has no name for are left alone";
}

TEST_F(SdlInputTest, AxesFollowArrowKeysNotLetters) {
    for (auto [sc, sym] :
         {std::pair{SDL_SCANCODE_A, SDLK_a}, {SDL_SCANCODE_D, SDLK_d}, {SDL_SCANCODE_W, SDLK_w}})
        Key(sc, sym, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // The arrows go down while the letters are still held, so the full values also show that the
    // letters take nothing away from them.
    Key(SDL_SCANCODE_LEFT, SDLK_LEFT, true);
    Key(SDL_SCANCODE_UP, SDLK_UP, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(SdlInputTest, MouseActsAsOneFingerWithTouchEmulation) {
    Input::SetMouseAsTouch(true);
    Mouse(100, 200);
    // A touch exists while the button is down. The move before it merely places the pointer, and
    // the count after this press is still 1.
    Button(100, 200, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL measures from the top, Input's touches from the bottom: 720 - 200 = 520.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 720 - 200)) << "bottom-left origin";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    // No event came in this frame, so the touch is listed again, now as Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Mouse(150, 200);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
    Button(150, 200, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays in the list for the one frame that reports Ended, and is gone in the
    // next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetSmallIdsInPixels) {
    // SDL's finger ids can be any large number, so they are mapped to small ones in order of
    // landing. The position becomes 0.25 * 1280 = 320 and (1 - 0.5) * 720 = 360.
    Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 360));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 42, 0.75f, 0.25f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // The first finger is still down and keeps id 0, so the lowest free id is 1. A full frame has
    // reported the other finger's end by now, which frees its id.
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a lifted finger's id is free again";
}

TEST_F(SdlInputTest, LeftStickHasADeadZoneAndUpIsPositive) {
    struct Case {
        int x, y;
        float h, v;
    } cases[] = {
        {5000, -5000, 0, 0},  // resting slightly off centre
        {32767, 0, 1, 0},     // full right
        {0, -32767, 0, 1},    // full up (SDL's y points down)
        {0, 32767, 0, -1},    // full down
        {20479, 0, 0.5f, 0},  // halfway between the dead zone and full tilt
        {-32767, -32767, -1 / std::sqrt(2.0f),
         1 / std::sqrt(2.0f)},  // a corner stays on the circle
    };
    // 20479 is midway between 8191 and 32767, so the output grows evenly from 0 at the dead zone's
    // edge to 1 at full tilt. The resting row has a length of about 7071 and stays inside the
    // zone. The corner would have length 1.41 and is scaled back to 1, about 0.707 on each axis.
    for (const Case& c : cases) {
        // Pad 3 was never announced by a device-added event, so events from an unknown pad id have
        // to be accepted.
        Stick(3, c.x, c.y);
        // No Frame call comes between event and reading: stick values apply as the event arrives,
        // unlike the down and up states of keys.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-3) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, PadButtonsArriveUnderSdlsNamesAndPressNoKey) {
    // The loop runs over all the buttons of the SDL headers in use. A button added there without a
    // counterpart in Input stops the test at the ASSERT_NE and is named in the message.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto sdl = SDL_GameControllerButton(b);
        const char* name = SDL_GameControllerGetStringForButton(sdl);
        const ::PadButton pad = Input::PadButtonFromName(name);
        ASSERT_NE(pad, ::PadButton::None) << name;
        EXPECT_STREQ(Input::PadButtonName(pad), name);
        PadPress(1, sdl, true);
        Frame();
        EXPECT_TRUE(Input::GetPadButtonDown(pad)) << name;
        EXPECT_EQ(Input::padButtonDown(), pad) << name;
        EXPECT_FALSE(Input::anyKey()) << name << ": the game binds pad buttons to its actions";
        // Releasing within the loop leaves one button at a time, so padButtonDown has a single
        // possible answer for the next.
        PadPress(1, sdl, false);
        Frame();
        EXPECT_TRUE(Input::GetPadButtonUp(pad)) << name;
    }
    // The triggers are buttons past half a pull, and stay held until well back.
    const struct {
        int pull;
        // The rows depend on their order, since the trigger keeps its state between them: 12000 is
        // less than half of 32767 but still counts as held because 20000 came before it. The gap
        // between the two thresholds stops a trigger near the middle from flickering.
        bool held;
    } pulls[] = {{10000, false}, {20000, true}, {12000, true}, {5000, false}};
    for (const auto& p : pulls) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 1;
        e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        e.caxis.value = Sint16(p.pull);
        SdlInput::HandleEvent(e);
        Frame();
        EXPECT_EQ(Input::GetPadButton(::PadButton::RightTrigger), p.held) << p.pull;
    }
    // SDL treats triggers as axes and has no button string for them, so the name is compared with
    // the axis string.
    EXPECT_STREQ(Input::PadButtonName(::PadButton::RightTrigger),
                 SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    PadPress(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the D-pad steers the engine's axes";
}

TEST_F(SdlInputTest, SplitPadsGiveTheSecondPadTheSecondKeySet) {
    // On the left is a button of the second pad, on the right the key it must press while the pads
    // are split.
    const std::pair<SDL_GameControllerButton, KeyCode> second[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::U},       {SDL_CONTROLLER_BUTTON_X, KeyCode::O},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::P},       {SDL_CONTROLLER_BUTTON_Y, KeyCode::Y},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::I}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::J}};
    Input::SetSplitPads(true);
    // Pad 1 sends an event before pad 2 is heard from, which makes it the first of the two.
    PadPress(1, SDL_CONTROLLER_BUTTON_A, true);  // the first pad keeps the first keys
    PadPress(1, SDL_CONTROLLER_BUTTON_A, false);
    for (auto [button, key] : second) {
        PadPress(2, button, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << Input::KeyName(key);
        EXPECT_FALSE(Input::GetKey(KeyCode::Z));
        PadPress(2, button, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(key)) << Input::KeyName(key);
    }
    // Its stick presses I J K L and leaves the game's axes to the first pad.
    Stick(2, 32767, -32767);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::L));
    EXPECT_TRUE(Input::GetKey(KeyCode::I));
    EXPECT_FALSE(Input::GetKey(KeyCode::J));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Stick(2, 0, 0);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::L));

    // A button held while the pads join again lets go of the key it pressed.
    PadPress(2, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    // The mapping changes between press and release. If the release were looked up in the joined
    // mapping alone, it would end a pad button and leave U down.
    Input::SetSplitPads(false);
    PadPress(2, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
    PadPress(2, SDL_CONTROLLER_BUTTON_A, true);  // joined: a first pad's button again
    Frame();
    EXPECT_TRUE(Input::GetPadButtonDown(::PadButton::A));
    EXPECT_FALSE(Input::anyKey());
    PadPress(2, SDL_CONTROLLER_BUTTON_A, false);
}

TEST_F(SdlInputTest, ButtonHeldByTwoControlsStaysDownUntilBothRelease) {
    PadPress(1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    PadPress(2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Key(SDL_SCANCODE_D, SDLK_d, true);
    Frame();
    // Buttons from all pads share one state, so releasing one of two holders must cause neither an
    // up event nor a gap in the held state.
    PadPress(2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    Frame();
    EXPECT_TRUE(Input::GetPadButton(::PadButton::RightShoulder));
    EXPECT_FALSE(Input::GetPadButtonUp(::PadButton::RightShoulder));

    // Unplugging the pad lets go of what it held and centres its stick; the keyboard's D stays.
    Stick(1, 32767, 0);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removed device, SDL puts the same instance id here that the button and axis events
    // carry, so the pad's holds can be found by it.
    removed.cdevice.which = 1;
    EXPECT_TRUE(SdlInput::HandleEvent(removed));
    Frame();
    EXPECT_TRUE(Input::GetPadButtonUp(::PadButton::RightShoulder));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    Key(SDL_SCANCODE_D, SDLK_d, false);
}

TEST_F(SdlInputTest, EachLayoutNamesTheFaceAndMenuButtonsItsOwnWay) {
    const struct {
        PadLayout layout;
        ::PadButton button;
        const char* label;
    } cases[] = {
        {PadLayout::Generic, ::PadButton::A, "A"},
        {PadLayout::Xbox360, ::PadButton::Back, "Back"},
        {PadLayout::XboxOne, ::PadButton::Back, "View"},
        {PadLayout::XboxOne, ::PadButton::Start, "Menu"},
        {PadLayout::XboxOne, ::PadButton::RightShoulder, "RB"},
        {PadLayout::PlayStation4, ::PadButton::A, "×"},
        {PadLayout::PlayStation4, ::PadButton::B, "○"},
        {PadLayout::PlayStation4, ::PadButton::Back, "Share"},
        {PadLayout::PlayStation5, ::PadButton::Back, "Create"},
        {PadLayout::PlayStation3, ::PadButton::RightShoulder, "R1"},
        {PadLayout::PlayStation5, ::PadButton::RightTrigger, "R2"},
        {PadLayout::Nintendo, ::PadButton::Start, "+"},
        {PadLayout::Nintendo, ::PadButton::LeftTrigger, "ZL"},
        {PadLayout::Nintendo, ::PadButton::DPadUp, "十字键↑"},
    };
    // These rows pick out labels that differ between layouts. The sweep after them goes over every
    // layout and button, and relies on Nintendo being the last layout and on Count following the
    // last button; it starts at 1 to leave out value 0.
    for (const auto& c : cases)
        EXPECT_EQ(Input::PadButtonLabel(c.button, c.layout), c.label)
            << int(c.layout) << " " << Input::PadButtonName(c.button);
    // Every button has a name on every layout.
    for (int l = 0; l <= int(PadLayout::Nintendo); ++l)
        for (int b = 1; b < int(::PadButton::Count); ++b)
            EXPECT_FALSE(Input::PadButtonLabel(::PadButton(b), PadLayout(l)).empty())
                << l << " " << b;

    // The device layer names the connected pad; Reset keeps it, closing the devices forgets it.
    Input::SetPad(PadLayout::PlayStation4, "Wireless Controller");
    Input::Reset();
    EXPECT_EQ(Input::padLayout(), PadLayout::PlayStation4);
    // Without an explicit layout, the label follows the connected pad, which is why the layout has
    // to survive Reset.
    EXPECT_EQ(Input::PadButtonLabel(::PadButton::Y), "△");
    SdlInput::Close();
    EXPECT_EQ(Input::padName(), "");
    EXPECT_EQ(Input::padLayout(), PadLayout::Generic);
}
TEST_F(SdlInputTest, AnOverlayTakesTheGamesPressesButNotTheWindowsKeys) {
    for (auto [sc, sym] : {std::pair{SDL_SCANCODE_Z, SDLK_z}, std::pair{SDL_SCANCODE_F12, SDLK_F12},
                           std::pair{SDL_SCANCODE_F11, SDLK_F11}})
        Key(sc, sym, true);
    Frame();
    // This has to follow Frame, as BeginFrame is what turns queued events into presses for the
    // frame. It removes the down state of Z but not its held state, and leaves F11 and F12 alone.
    Input::ConsumePresses();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z)) << "held keys still reach the overlay";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12)) << "a screenshot of the overlay";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
}

// The scripts' pad is SDL's own virtual game controller: its presses come back as SDL's
// device-added, button and axis events, the path a plugged-in pad takes.
TEST_F(SdlInputTest, TheScriptPadTravelsSdlsControllerEvents) {
    std::string error;
    // Drive reports failure through its result and puts the reason in the error string.
    EXPECT_FALSE(ScriptPad::Drive("a", 1, error)) << "no driver before the input opens";
    SdlInput::Open();
    // Unlike the helpers above, this drains SDL's real queue and then starts one frame, so events
    // travel from the virtual device through SDL to Input.
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlInput::HandleEvent(e);
        Frame();
    };
    // The first call, with a neutral value, just plugs the pad in. Its device-added event has to
    // be handled before any press, since SDL sends controller events only for a controller that
    // has been opened.
    ASSERT_TRUE(ScriptPad::Drive("leftx", 0, error)) << error;
    pump();  // plugged in
    ASSERT_TRUE(ScriptPad::Drive("a", 1, error)) << error;
    ASSERT_TRUE(ScriptPad::Drive("leftx", -1, error)) << error;
    pump();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_LT(Input::GetAxis("Horizontal"), -0.9f);
    ASSERT_TRUE(ScriptPad::Drive("a", 0, error));
    ASSERT_TRUE(ScriptPad::Drive("start", 1, error));
    pump();
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
    // A control without a role in the game is refused with a message, so a mistake in a script is
    // not silently ignored.
    EXPECT_FALSE(ScriptPad::Drive("rightx", 1, error)) << "the right stick has no role";
    SdlInput::Close();
    EXPECT_FALSE(ScriptPad::Drive("a", 1, error)) << "the pad goes with the input";
}
}  // namespace
