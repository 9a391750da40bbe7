#pragma once
#include "core/Component.h"

class Text;

/// The settings panel: sound on/off and the two graphics quality levels, both stored.
class GameSettingsUI : public Component {
public:
    bool isSoundOn = true;

    void Start() override;
    void OnclickBtnSoundOpenAndClose();
    void OnClickBtnnormalQuality();
    void OnClickBtnHighQuality();
    /// Despite the name, the screen effects: bloom and colour adjustment.
    void SetSFXVolume(bool request);

    /// The "开"/"闭" label below this panel.
    static constexpr const char* kSoundLabelPath = "设置游戏配置/设置游戏配置/声音开关/Text";

private:
    void ShowSoundLabel(bool on);
};
