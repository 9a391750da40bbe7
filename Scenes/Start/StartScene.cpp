// The start screen: the menu backdrop, the game's title and one start button, which fade in
// 2 s after the scene opens; and the splash sequence.
#include "StartScene.h"

#include "Common/MenuBuilder.h"
#include "GUI/SplashControl.h"
#include "GameSceneManager.h"
#include "Gameplay/FadeSystem.h"
#include "MyTools.h"
#include "StartMainUI.h"
#include "core/GameObject.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "render/Camera.h"

namespace {
// Builds two scenes in code, as objects created and wired in one pass, with the behaviour left to
// the components attached. The start screen is one canvas tree: the backdrop hangs directly under
// the canvas, while the title, button and hint hang under a content object with its own
// CanvasGroup. Each rectangle is given in fractions of its parent, so children are placed relative
// to the object they are created under. A click on the button goes to StartMainUI, which is handed
// the group, the content object and the button. The splash scene shares the camera and tools
// helpers and hands its pictures to SplashControl.
GameObject* UIObject(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

Image* AddImage(GameObject* go, const std::string& texture, bool keepAspect = false) {
    Image* image = go->AddComponent<Image>();
    image->sprite = menus::LoadTexture(texture);
    image->preserveAspect = keepAspect;
    return image;
}

void BuildCamera(const Color& background) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    Camera* lens = camera->AddComponent<Camera>();
    lens->clearFlags = CameraClearFlags::SolidColor;
    lens->backgroundColor = background;
}

/// The persistent utility; a copy from an earlier scene keeps the slot.
void BuildTools() {
    GameObject::Create("MyTools")->AddComponent<MyTools>();
}
}  // namespace

void BuildStart() {
    BuildCamera(Color(0.55f, 0.75f, 0.95f, 1));
    BuildTools();
    GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();

    GameObject* canvas = GameObject::Create("StartCanvas");
    // Font sizes further down, such as 40 and 22, are plain numbers rather than fractions, so they
    // are chosen with this reference height in mind.
    canvas->AddComponent<Canvas>()->referenceHeight = 720.0f;
    AddImage(UIObject("背景", canvas->transform, Rect(0, 0, 1, 1)), "Textures/UI/menuback");

    GameObject* content = UIObject("开始页面", canvas->transform, Rect(0, 0, 1, 1));
    // The group sits on the content object, not on the canvas, so its alpha reaches the title,
    // button and hint but leaves the backdrop alone. Anything that should fade with them must be
    // created under content.
    CanvasGroup* group = content->AddComponent<CanvasGroup>();
    AddImage(UIObject("标题", content->transform, Rect(0.16f, 0.05f, 0.68f, 0.5f)),
             "Textures/UI/title", true);

    // Centred horizontally: 0.38 plus half of 0.24 is 0.5. The button ends at 0.64 + 0.14 = 0.78,
    // which leaves a gap before the hint plate at 0.815.
    GameObject* start = UIObject("开始游戏", content->transform, Rect(0.38f, 0.64f, 0.24f, 0.14f));
    AddImage(start, "Textures/UI/button");
    // The label covers only the top 92% of the button, so its middle lies at 0.46 of the height
    // and the text sits slightly above centre.
    GameObject* label = UIObject("Text", start->transform, Rect(0, 0, 1, 0.92f));
    Text* text = label->AddComponent<Text>();
    text->text = "开始游戏";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    Button* button = start->AddComponent<Button>();

    GameObject* plate = UIObject("提示", content->transform, Rect(0.33f, 0.815f, 0.34f, 0.085f));
    AddImage(plate, "Textures/UI/back1");
    GameObject* hint = UIObject("Text", plate->transform, Rect(0, 0, 1, 1));
    Text* hintText = hint->AddComponent<Text>();
    hintText->text = "点击开始 · 回车键 / 手柄 A 键";
    hintText->fontSize = 22;
    hintText->alignment = TextAnchor::MiddleCenter;
    hintText->color = Color::white();

    // These references are assigned after AddComponent returns, so StartMainUI's constructor
    // cannot rely on them.
    StartMainUI* ui = canvas->AddComponent<StartMainUI>();
    ui->startGameUICanvasGroup = group;
    ui->startMainUIGo = content;
    ui->startButton = button;
    // The listener keeps a raw pointer to ui. Both live in the same canvas tree, so ui must not be
    // removed while the button can still be clicked.
    button->onClick.AddListener([ui] { ui->OnClickStartGame(); });
}

void BuildSplash() {
    BuildCamera(Color(0, 0, 0, 1));
    BuildTools();
    GameObject* fader = GameObject::Create("FadeSystem");
    fader->AddComponent<FadeSystem>()->Image = menus::LoadTexture("Textures/UI/fade");
    SplashControl* splash = GameObject::Create("SplashControl")->AddComponent<SplashControl>();
    splash->Screens = {menus::LoadTexture("Textures/UI/splash0"),
                       menus::LoadTexture("Textures/UI/splash1")};
}
