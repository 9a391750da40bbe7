// MenuControl: the front end's second switcher: the fade-in and the carried-over coin credit.
#pragma once
#include "core/Component.h"

class GameObject;

/// When it first runs: fades the screen in and credits a stored "TotalScore" to the balance.
class MenuControl : public Component {
public:
    MenuControl() { GeneralMenuControl = this; }
    ~MenuControl() override {
        if (GeneralMenuControl == this) GeneralMenuControl = nullptr;
    }
    static inline MenuControl* GeneralMenuControl = nullptr;
    GameObject* MainCamera = nullptr;

    void Start() override;
};
