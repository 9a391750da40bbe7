// MatchHints: one line telling a new player which key or button moves the match on.
#pragma once
#include <string>

#include "core/Component.h"

class GameControl;

/// Drawn under the HUD's picture texts in the HUD's style: during the intro how to skip it, and
/// while the human team's kick-off or goal kick waits which key or button takes it. Text only:
/// it changes no timing or rule, and it is gone as soon as the match moves on.
class MatchHints : public Component {
public:
    void OnGUI() override;

    /// The hint for the match as it stands; empty when there is none.
    static std::string HintFor(const GameControl& game);
};
