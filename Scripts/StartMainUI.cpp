#include "StartMainUI.h"

#include "ControlBindings.h"
#include "GameSceneManager.h"
#include "MyTools.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "gui/Button.h"
#include "gui/CanvasGroup.h"
#include "input/Input.h"

namespace {
constexpr float kShowDelay = 2.0f;  // s before the content appears
constexpr float kFadeTime = 5.0f;   // s of fade-in
constexpr float kLeaveDelay = 1.0f;
constexpr int kMenuSceneIndex = 1;

/// Runs `action` after `delay` on the persistent utility, or on `fallback` when there is none.
void Later(Component* fallback, float delay, std::function<void()> action) {
    if (MyTools* tools = MyTools::Instance())
        tools->DelayAction(delay, std::move(action));
    else
        fallback->StartCoroutine(MyTools::DelayRoutine(delay, std::move(action)));
}
}  // namespace

void StartMainUI::Start() {
    if (startMainUIGo) startMainUIGo->SetActive(false);
    Ref<StartMainUI> self(this);
    Later(this, kShowDelay, [self] {
        StartMainUI* ui = self.get();
        if (!ui || ui->started_) return;
        if (ui->startMainUIGo) ui->startMainUIGo->SetActive(true);
        CanvasGroup* group = ui->startGameUICanvasGroup;
        if (!group) return;
        group->alpha = 0.0f;
        Ref<CanvasGroup> fade(group);
        ui->StartCoroutine(MyTools::LerpValue(kFadeTime, [fade](float v) {
            if (CanvasGroup* g = fade.get()) g->alpha = v;
        }));
    });
}

void StartMainUI::Update() {
    // Confirm, pass or Space (Return, Z, the pad's A) press the start button once it shows.
    if (started_ || !startButton || !startButton->gameObject->activeInHierarchy()) return;
    if (ControlBindings::ContinuePressed()) startButton->Click();
}

void StartMainUI::OnClickStartGame() {
    if (started_) return;
    started_ = true;
    if (startGameUICanvasGroup) startGameUICanvasGroup->alpha = 0.0f;
    Later(this, kLeaveDelay, [] {
        if (GameSceneManager* loader = GameSceneManager::Instance)
            loader->StartCoroutine(GameSceneManager::LoadRoutine(kMenuSceneIndex, nullptr));
        else
            SceneManager::LoadSceneAsync(kMenuSceneIndex);
    });
}
