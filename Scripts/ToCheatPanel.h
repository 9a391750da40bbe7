#pragma once
#include "core/Component.h"

/// On the rewards panel: a fresh rewarded video is requested whenever the panel opens.
class ToCheatPanel : public Component {
public:
    void OnEnable() override;
};
