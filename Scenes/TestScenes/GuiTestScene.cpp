// A scene that shows each kind of GUI element at a fixed place, for screenshots and dumps:
// a Chinese and a Latin label, a texture, a retained button and a half-transparent panel.
#include <memory>

#include "TestScenes.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/GUI.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "render/Camera.h"
#include "render/Texture2D.h"

namespace {
// Draws the same kinds of content through two GUI routes in one scene. GuiTestPanel issues its
// labels and texture from OnGUI at fixed coordinates, while BuildGuiTest creates a canvas tree
// whose button and panel are placed by fractions of their parent. The two routes share no state,
// so either can be changed without touching the other.
constexpr Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

class GuiTestPanel : public Component {
public:
    void Awake() override {
        // Made once in Awake so that OnGUI has a texture to draw and does not build a new one on
        // each call.
        square_ = std::make_unique<Texture2D>(16, 16);
        square_->name = "orange square";
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) square_->SetPixel(x, y, kOrange);
        // Called once after the loops, when all 256 pixels are set, so the finished square is
        // handed over in one go.
        square_->Apply();
    }
    void OnGUI() override {
        // This is a copy, not a reference: the larger font and the colours stay local and do not
        // leak into the skin that other GUI code shares.
        GUIStyle big = GUI::CurrentSkin().label;
        big.fontSize = 48;
        big.wordWrap = false;
        big.normal.textColor = Color::white();
        GUI::Label(Rect(40, 40, 700, 80), "小红花队 2 : 1 向日葵队", big);
        big.normal.textColor = Color::yellow();
        GUI::Label(Rect(40, 140, 600, 80), "Flower Cup 1:05", big);
        GUI::DrawTexture(Rect(800, 40, 160, 160), square_.get());
    }

private:
    // Owns the texture; OnGUI passes only a raw pointer to it, so it has to outlive the drawing.
    std::unique_ptr<Texture2D> square_;
};

GameObject* UIObject(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

// The text object fills its parent completely, so MiddleCenter centres the words on the button or
// panel it is given.
Text* AddText(GameObject* parent, const std::string& text, int size, const Color& color) {
    GameObject* go = UIObject("Text", parent->transform, Rect(0, 0, 1, 1));
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

}  // namespace

void BuildGuiTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    Camera* cam = camera->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.08f, 0.08f, 0.1f, 1.0f);

    GameObject::Create("GuiTestPanel")->AddComponent<GuiTestPanel>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button =
        UIObject("开始比赛按钮", canvas->transform, Rect(0.05f, 0.6f, 0.3f, 0.12f));
    button->AddComponent<Image>()->color = Color(0.15f, 0.35f, 0.85f, 1.0f);
    Text* label = AddText(button, "开始比赛", 32, Color::white());
    // The click count lives inside the listener, which is why the lambda is mutable. It starts at
    // 0 and is raised before use, so the first click shows 1.
    button->AddComponent<Button>()->onClick.AddListener([label, clicks = 0]() mutable {
        label->text = "开始比赛 " + std::to_string(++clicks);
        Log::Info("GuiTest: button clicked ", clicks, " times");
    });

    GameObject* panel = UIObject("半透明面板", canvas->transform, Rect(0.55f, 0.55f, 0.4f, 0.35f));
    // The group's alpha multiplies that of everything under it: the opaque white image and the
    // opaque black text both end at 1 × 0.5 = 0.5.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Image>()->color = Color::white();
    AddText(panel, "Fade 0.5", 40, Color::black());
}
