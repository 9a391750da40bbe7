// The match's heads-up display and touch controls: score bar and clock, picture texts, the
// what-to-press hint, floating coin labels, the screen fader, the floating joystick and the four
// action buttons.
#include "MatchHud.h"

#include <array>
#include <string>

#include "GUI/Joystick.h"
#include "GUI/JoystickButton.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GeneralGUIControl.h"
#include "Gameplay/MatchGUI.h"
#include "Gameplay/MatchHints.h"
#include "Gameplay/MatchText.h"
#include "Gameplay/ScorePointText.h"
#include "GeneralWorldControl.h"
#include "core/Engine.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "render/Texture2D.h"

namespace {
// ---- Authored look -----------------------------------------------------------------------------

/// One action button: slot, art, centre and width as fractions of the screen, and captions.
struct ButtonDef {
    const char* name;
    const char* image;
    Vector2 position;  ///< centre, fractions of the screen width and height
    float width;       ///< fraction of the screen width; the height keeps the button round
    const char* caption;
    const char* defendCaption;
    BindAction key;
};

// A cluster around the bottom-right corner, where the right thumb rests: shoot, the biggest,
// nearest the corner; pass beside it toward the middle; dribble / switch and sprint above.
constexpr ButtonDef kButtons[4] = {
    {"ButtonA", "Textures/UI/btn_pass", {0.745f, 0.84f}, 0.095f, "传球", "铲球", BindAction::Pass},
    {"ButtonB",
     "Textures/UI/btn_dribble",
     {0.775f, 0.595f},
     0.085f,
     "过人",
     "换人",
     BindAction::Dribble},
    {"ButtonC", "Textures/UI/btn_shoot", {0.885f, 0.76f}, 0.115f, "射门", "", BindAction::Shoot},
    {"ButtonD", "Textures/UI/btn_sprint", {0.91f, 0.5f}, 0.085f, "冲刺", "", BindAction::Sprint},
};

constexpr float kPictureTextWidth = 0.5f;   // fraction of the screen width
constexpr float kPictureTextAspect = 4.0f;  // the banners are 1024 x 256
// The goal banner sits above the goal notice (0.3-0.5 of the height); the extra-time banner,
// shown during play, below the score bar.
constexpr Vector2 kGoalTextCentre{0.5f, 0.2f};
constexpr Vector2 kExtraTimeTextCentre{0.5f, 0.32f};

/// The skins live as long as the program; the scene's components point at them. Rebuilt with
/// every match so a change made during one match does not leak into the next.
GUISkin& MatchSkin() {
    static GUISkin skin;
    return skin;
}
GUISkin& CoinSkin() {
    static GUISkin skin;
    return skin;
}

float ScreenAspect() {
    return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 16.0f / 9.0f;
}

Texture2D* Ui(const std::string& name) {
    return Resources::Load<Texture2D>("Textures/UI/" + name);
}

// ---- Builders ----------------------------------------------------------------------------------

void RegisterPictureText(const std::string& name, const std::string& image, Vector2 centre) {
    Prefab::Register(name, [name, image, centre] {
        GameObject* go = GameObject::Create(name);
        auto* text = go->AddComponent<MatchText>();
        text->Image = Ui(image);
        text->Position = centre;
        text->Size = {kPictureTextWidth, kPictureTextWidth * ScreenAspect() / kPictureTextAspect};
        return go;
    });
}

void BuildScoreDisplay() {
    GUISkin& skin = MatchSkin();
    skin = GUISkin();
    skin.label.alignment = TextAnchor::UpperCenter;
    skin.label.wordWrap = false;
    skin.label.normal.textColor = Color::white();

    RegisterPictureText("MatchText0", "poptext0", kGoalTextCentre);
    RegisterPictureText("MatchText2", "poptext2", kExtraTimeTextCentre);

    auto* gui = GameObject::Create("MatchGUI")->AddComponent<MatchGUI>();
    gui->skin = &skin;
    gui->ScoreBack1 = Ui("scorebar");
    gui->MatchTexts = {Prefab::Get("MatchText0"), nullptr, Prefab::Get("MatchText2")};
    GameObject::Create("MatchHints")->AddComponent<MatchHints>();
}

void BuildCoinLabels() {
    GUISkin& skin = CoinSkin();
    skin = GUISkin();
    skin.label.alignment = TextAnchor::MiddleCenter;
    skin.label.wordWrap = false;
    skin.label.normal.textColor = Color(1.0f, 0.86f, 0.25f, 1);  // coin gold

    auto* shared = GameObject::Create("GeneralGUIControl")->AddComponent<GeneralGUIControl>();
    shared->skin = &skin;
    shared->ScoreBack1 = Ui("scorebar");
    shared->SimpleSquare = Ui("white");

    // Rises from where the coins were earned and credits them again after one second.
    Prefab::Register("CoinLabel", [] {
        GameObject* go = GameObject::Create("CoinLabel");
        go->AddComponent<ScorePointText>()->deltaY = 0.0f;
        return go;
    });
    if (GeneralWorldControl* world = FindObjectOfType<GeneralWorldControl>())
        world->ScorePointPrefab = Prefab::Get("CoinLabel");
}

void BuildFade() {
    GameObject::Create("FadeSystem")->AddComponent<FadeSystem>()->Image = Ui("fade");
}

void BuildTouchControls() {
    GameObject* root = GameObject::Create("Joystick");
    auto* stick = root->AddComponent<Joystick>();
    stick->StickBackImage = Ui("joy_base");
    stick->StickImage = Ui("joy_knob");
    stick->Size = {0.18f, 0.18f};  // a knob well inside the base ring

    // Children of the stick, so GameControl shows and hides the whole set together.
    JoystickButton* slots[4] = {};
    for (int i = 0; i < 4; ++i) {
        const ButtonDef& def = kButtons[i];
        auto* button =
            GameObject::Create(def.name, root->transform)->AddComponent<JoystickButton>();
        button->ButtonImage = Resources::Load<Texture2D>(def.image);
        button->Position = def.position;
        button->Size = button->FinalSize = {def.width, def.width * ScreenAspect()};
        button->KeepRound = true;
        button->Caption = def.caption;
        button->DefendCaption = def.defendCaption;
        button->KeyHint = def.key;
        slots[i] = button;
    }
    stick->ButtonA = slots[0];
    stick->ButtonB = slots[1];
    stick->ButtonC = slots[2];
    stick->ButtonD = slots[3];
}
}  // namespace

void BuildHud() {
    BuildScoreDisplay();
    BuildCoinLabels();
    BuildFade();
    BuildTouchControls();
}

void BuildBareHud() {
    GameObject::Create("FadeSystem")->AddComponent<FadeSystem>();
    GameObject::Create("Joystick")->AddComponent<Joystick>();
}
