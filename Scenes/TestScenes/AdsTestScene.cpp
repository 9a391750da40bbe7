// The rewards panel on its own: the six reward buttons, the message line and the two outfit lock
// markers, with the reward-ad manager, so the rewarded videos and the splash can be watched,
// screenshot and driven headless before the lobby exists.
#include "Common/SharedTemplates.h"
#include "MyAds/GlobalDatas.h"
#include "MyAds/MyAdsManager.h"
#include "TestScenes.h"
#include "core/Engine.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "render/Camera.h"

namespace {
GameObject* UIObject(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

Text* Label(Transform* parent, const std::string& name, const Rect& where, const std::string& text,
            int size, const Color& color) {
    Text* t = UIObject(name, parent, where)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

Button* AddButton(Transform* parent, const std::string& name, const Rect& where,
                  const std::string& text, const Color& color) {
    GameObject* go = UIObject(name, parent, where);
    go->AddComponent<Image>()->color = color;
    Label(go->transform, "Text", Rect(0, 0, 1, 1), text, 28, Color::white());
    return go->AddComponent<Button>();
}

/// Stands in for the lobby: connects the reward buttons once the manager exists, sets the
/// manager's two UI hooks to this panel and shows the flags as they change.
class AdsTestPanel : public Component {
public:
    Text* flags = nullptr;

    void Start() override {
        MyAdsManager::ShowTips = [](const std::string& text) {
            if (GameObject* go = GameObject::Find("提示"))
                if (Text* t = go->GetComponent<Text>()) t->text = text;
        };
        MyAdsManager::ShowXXBtns = [](bool show) {
            for (const char* name : {"BoyLock", "GirlLock"})
                if (GameObject* go = GameObject::Find(name)) go->SetActive(show);
        };
        if (MyAdsManager::Instance) MyAdsManager::Instance->MyRebindButtonEvents();
    }
    void Update() override {
        std::string s;
        auto add = [&s](const char* name, bool on) {
            if (on) s += std::string(s.empty() ? "" : "  ") + name;
        };
        add("Clothingcolor", GlobalDatas::isShowCharacterColor);
        add("AddPowerLightning", GlobalDatas::AddPowerLightning);
        add("AddPowerFallenleaves", GlobalDatas::AddPowerFallenleaves);
        add("AddPowersnow", GlobalDatas::AddPowersnow);
        add("AddPowerTornado", GlobalDatas::AddPowerTornado);
        flags->text = s.empty() ? "（尚无奖励）" : s;
    }
};
}  // namespace

void BuildAdsTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color(0.95f, 0.86f, 0.7f, 1.0f);

    CreateAdsManager();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = UIObject("奖励面板", canvas->transform, Rect(0.1f, 0.06f, 0.8f, 0.88f));
    panel->AddComponent<Image>()->color = Color(0.16f, 0.2f, 0.32f, 0.92f);
    Label(panel->transform, "标题", Rect(0, 0.02f, 1, 0.12f), "观看视频获取奖励", 40,
          Color(1, 0.85f, 0.3f, 1));

    struct Reward {
        const char* name;
        const char* text;
        Color color;
    };
    const Reward rewards[] = {
        {"Clothingcolor", "解锁全部服装颜色", Color(0.85f, 0.35f, 0.6f, 1)},
        {"AddPowerLightning", "闪电球", Color(0.9f, 0.7f, 0.1f, 1)},
        {"AddPowerFallenleaves", "落叶球", Color(0.85f, 0.45f, 0.15f, 1)},
        {"AddPowersnow", "飞雪球", Color(0.35f, 0.65f, 0.9f, 1)},
        {"AddPowerTornado", "龙卷风球", Color(0.45f, 0.55f, 0.6f, 1)},
        {"author", "支持作者", Color(0.3f, 0.7f, 0.4f, 1)},
    };
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3, row = i / 3;
        float x = 0.06f + 0.3f * float(column), y = 0.18f + 0.2f * float(row);
        AddButton(panel->transform, rewards[i].name, Rect(x, y, 0.27f, 0.16f), rewards[i].text,
                  rewards[i].color);
    }
    // The lobby opens the rewards panel with a fresh load and the match loading screen with a
    // splash; here they are buttons of their own.
    AddButton(panel->transform, "加载视频", Rect(0.06f, 0.6f, 0.27f, 0.1f), "加载视频",
              Color(0.3f, 0.35f, 0.5f, 1))
        ->onClick.AddListener([] {
            if (MyAdsManager::Instance) MyAdsManager::Instance->LoadMyRewardVideoAd();
        });
    AddButton(panel->transform, "加载开屏", Rect(0.36f, 0.6f, 0.27f, 0.1f), "加载开屏广告",
              Color(0.3f, 0.35f, 0.5f, 1))
        ->onClick.AddListener([] {
            if (MyAdsManager::Instance) MyAdsManager::Instance->LoadSplashAd();
        });
    AddButton(panel->transform, "显示开屏", Rect(0.66f, 0.6f, 0.27f, 0.1f), "显示开屏广告",
              Color(0.3f, 0.35f, 0.5f, 1))
        ->onClick.AddListener([] {
            if (MyAdsManager::Instance) MyAdsManager::Instance->ShowSplashAd();
        });

    // On to the menus with what was earned: the road to a match through the loading screen.
    AddButton(panel->transform, "去主菜单", Rect(0.74f, 0.88f, 0.22f, 0.1f), "去比赛",
              Color(0.2f, 0.55f, 0.3f, 1))
        ->onClick.AddListener([] { SceneManager::LoadScene("MainMenu"); });

    auto* driver = panel->AddComponent<AdsTestPanel>();
    Label(panel->transform, "提示", Rect(0, 0.72f, 1, 0.08f), "", 30, Color::white());
    driver->flags =
        Label(panel->transform, "奖励", Rect(0, 0.8f, 1, 0.07f), "", 22, Color(0.7f, 0.9f, 1, 1));
    const char* lockNames[] = {"BoyLock", "GirlLock"};
    for (int i = 0; i < 2; ++i) {
        GameObject* lock = UIObject(lockNames[i], panel->transform,
                                    Rect(0.3f + 0.3f * float(i), 0.88f, 0.1f, 0.1f));
        lock->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 0.8f);
        Label(lock->transform, "Text", Rect(0, 0, 1, 1), i == 0 ? "男锁" : "女锁", 20,
              Color::white());
    }
}
