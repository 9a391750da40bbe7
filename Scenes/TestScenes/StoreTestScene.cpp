// The store screen alone, over the catalogue and a coin balance, for screenshots and scripts.
#include "Common/StoreBuilder.h"
#include "GUI/StoreMenu.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "TestScenes.h"
#include "core/Engine.h"
#include "prefs/PlayerPrefs.h"
#include "render/Camera.h"

namespace {
/// Opens the store once everything has started, as the main menu's button would.
class StoreTestStart : public Component {
public:
    StoreMenu* store = nullptr;
    void Start() override {
        if (store) store->Show();
    }
};
}  // namespace

void BuildStoreTest() {
    // Something to spend: a store that never held a balance starts with one (a script's "prefs"
    // event on frame 1 still sets any other).
    if (!PlayerPrefs::HasKey(SavedState::PlayerAllCoin))
        PlayerPrefs::SetInt(SavedState::PlayerAllCoin, kStoreTestCoins);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.12f, 0.16f, 1.0f);
    GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
    GameObject* menus = GameObject::Create("Menus");
    StoreMenu* store = BuildStoreMenu(menus->transform);
    GameObject::Create("StoreTestStart")->AddComponent<StoreTestStart>()->store = store;
}
