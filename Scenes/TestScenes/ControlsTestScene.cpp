// The controls page alone, with a stand-in button that opens it again once it is closed.
#include "AudioManager.h"
#include "Common/ControlsMenuBuilder.h"
#include "Common/MenuBuilder.h"
#include "Common/SharedTemplates.h"
#include "GUI/ButtonNew.h"
#include "GUI/ControlsMenu.h"
#include "Gameplay/TimeControl.h"
#include "TestScenes.h"
#include "core/GameObject.h"
#include "render/Camera.h"

// Shows the controls page and a reopen button in turn, with callbacks that swap one for the other.
// Closing the page activates the button; clicking the button hides it and shows the page again, so
// the cycle can repeat. The audio manager and the time control are created before the page is
// built.
void BuildControlsTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.12f, 0.16f, 1.0f);
    CreateAudioManager();
    GameObject::Create("TimeControl")->AddComponent<TimeControl>();  // the menus' clock

    ControlsMenu* page = BuildControlsMenu();
    auto* reopen = GameObject::Create("打开按键设置")->AddComponent<ButtonNew>();
    menus::ButtonLayout b;
    b.Position = {0.5f, 0.5f};
    b.Scale = {0.24f, 0.12f};
    b.Backs = {"Textures/UI/button"};
    b.Text = "按键设置";
    b.FontSize = 0.026f;
    menus::ApplyLayout(*reopen, b, menus::ButtonSkin());
    // Hidden at first because the page takes the first turn; only its Closed event brings the
    // button up.
    reopen->gameObject->SetActive(false);
    page->Closed.Add([reopen] { reopen->gameObject->SetActive(true); });
    // Both callbacks hold raw pointers to the other object, so neither may be destroyed while the
    // other can still fire.
    reopen->ButtonClicked.Add([page, reopen] {
        reopen->gameObject->SetActive(false);
        page->Show();
    });
}
