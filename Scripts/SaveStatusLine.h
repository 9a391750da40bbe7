#pragma once
#include <string>

#include "core/Component.h"

/// A short line at the top of the screen while progress cannot be saved, with the reason; gone
/// as soon as a save goes through again. The store keeps retrying at every save point.
class SaveStatusLine : public Component {
public:
    void OnGUI() override;
    /// The line for the store's current state; "" while saves reach the disk.
    static std::string Text();
};
