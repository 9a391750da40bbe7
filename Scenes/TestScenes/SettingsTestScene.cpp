// A minimal settings panel (sound switch and the two quality buttons) and the settings screen its
// 更多设置 button opens.
#include "Common/SettingsBuilder.h"
#include "Common/SharedTemplates.h"
#include "GUI/SettingsMenu.h"
#include "GameSettingsUI.h"
#include "Gameplay/TimeControl.h"
#include "TestScenes.h"
#include "core/Engine.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "render/Camera.h"
#include "render/PostProcessVolume.h"

namespace {
// Positions are x, y, width and height as fractions of the parent, so Rect(0, 0, 1, 1) fills it
// and the layout needs no pixel sizes.
GameObject* UIObject(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

Text* Label(GameObject* parent, const std::string& text) {
    Text* t = UIObject("Text", parent->transform, Rect(0, 0, 1, 1))->AddComponent<Text>();
    t->text = text;
    t->fontSize = 32;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    return t;
}

// The Image gives the button its blue face and the label is a child stretched over it. The
// returned Button has no listener yet; the caller adds the click action.
Button* AddButton(Transform* parent, const std::string& name, const Rect& where,
                  const std::string& text) {
    GameObject* go = UIObject(name, parent, where);
    go->AddComponent<Image>()->color = Color(0.2f, 0.45f, 0.85f, 1.0f);
    Label(go, text);
    return go->AddComponent<Button>();
}

}  // namespace

void BuildSettingsTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.12f, 0.16f, 1.0f);
    auto* volume = GameObject::Create("PostProcess")->AddComponent<PostProcessVolume>();
    volume->profile->AddSettings<Bloom>();
    volume->profile->AddSettings<LiftGammaGain>();
    CreateAudioManager();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = UIObject("设置面板", canvas->transform, Rect(0.25f, 0.15f, 0.5f, 0.7f));
    auto* settings = panel->AddComponent<GameSettingsUI>();
    // Two nested objects share one name and the buttons hang under the inner one, so a path from
    // the panel to a button repeats that name.
    GameObject* outer = UIObject("设置游戏配置", panel->transform, Rect(0, 0, 1, 1));
    GameObject* inner = UIObject("设置游戏配置", outer->transform, Rect(0, 0, 1, 1));
    AddButton(inner->transform, "声音开关", Rect(0.25f, 0.1f, 0.5f, 0.2f), "开")
        ->onClick.AddListener([settings] { settings->OnclickBtnSoundOpenAndClose(); });
    // The quality pair mirrors about the middle: this one spans 0.05 to 0.47 and the next 0.53 to
    // 0.95, leaving a gap of 0.06.
    AddButton(inner->transform, "普通画质", Rect(0.05f, 0.5f, 0.42f, 0.2f), "普通画质")
        ->onClick.AddListener([settings] { settings->OnClickBtnnormalQuality(); });
    AddButton(inner->transform, "高画质", Rect(0.53f, 0.5f, 0.42f, 0.2f), "高画质")
        ->onClick.AddListener([settings] { settings->OnClickBtnHighQuality(); });

    GameObject::Create("TimeControl")->AddComponent<TimeControl>();  // the buttons animate on it
    SettingsMenu* screen = BuildSettingsMenu();
    // Undoes the hiding done by the 更多设置 button below; without it the panel would stay hidden
    // after the settings screen closes.
    screen->OnClose = [panel] { panel->SetActive(true); };
    // Added after the screen is built because the handler copies its pointer. The panel is only
    // deactivated, so the pointer held by OnClose still leads to a live object.
    AddButton(inner->transform, "更多设置", Rect(0.25f, 0.78f, 0.5f, 0.18f), "更多设置")
        ->onClick.AddListener([panel, screen] {
            screen->Show();
            panel->SetActive(false);
        });
}
