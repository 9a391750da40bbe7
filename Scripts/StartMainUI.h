// StartMainUI: the start screen that fades in and leads to the menu scene.
#pragma once
#include "core/Component.h"
#include "core/Object.h"

class CanvasGroup;
class GameObject;
class Button;

/// Hides its content, shows it 2 s later and fades it in over 5 s; its start button loads build
/// index 1 a second after hiding everything.
class StartMainUI : public Component {
public:
    CanvasGroup* startGameUICanvasGroup = nullptr;  ///< fades the whole screen
    GameObject* startMainUIGo = nullptr;            ///< the screen's content
    Button* startButton = nullptr;                  ///< the keyboard and the pad press it too

    void Start() override;
    void Update() override;
    void OnClickStartGame();

    bool Started() const { return started_; }

private:
    bool started_ = false;  // the start button went off; later presses do nothing
};
