#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

class Texture2D;

/// The on-screen joystick: a drag (touch, or the left mouse button) that starts inside `area`
/// deflects the knob; on desktop the arrow keys (Input::GetAxis) steer it as well. Drawn in the
/// immediate GUI at `guiDepth`.
class VirtualJoystick : public Component {
public:
    int joystickId = 0;                 ///< the number GetAxis asks for
    Rect area{0.0f, 0.5f, 0.5f, 0.5f};  ///< fractions of the screen, top-left origin
    float radius = 0.1f;      ///< knob travel for a full deflection, fraction of screen height
    float baseSize = 0.25f;   ///< base diameter, fraction of screen height
    float knobSize = 0.12f;   ///< knob diameter, fraction of screen height
    bool floating = true;     ///< the base jumps to where the drag starts
    bool useKeyboard = true;  ///< arrow keys steer on desktop platforms
    /// Where the keys' steering comes from ("Horizontal" / "Vertical" in [-1, 1]); unset, the
    /// engine's axes (Input::GetAxis). A game with its own key bindings sets it once.
    static inline float (*KeyAxisSource)(const std::string& axis) = nullptr;
    const Texture2D* baseTexture = nullptr;  ///< null draws nothing for the base
    const Texture2D* knobTexture = nullptr;  ///< null draws nothing for the knob
    int guiDepth = 0;
    /// Whether on-screen joysticks are drawn at all (a player's choice); hidden ones steer the
    /// same.
    static inline bool drawn = true;

    /// Deflection in [-1, 1]: right is positive.
    float Horizontal() const;
    /// Deflection in [-1, 1]: up is positive.
    float Vertical() const;
    /// A drag is steering the knob.
    bool dragging() const { return pointer_ != kNoPointer; }

    /// Axis "Horizontal" or "Vertical" of the active joystick numbered `joystick`; 0 when the
    /// scene holds none (or for any other axis name).
    static float GetAxis(int joystick, const std::string& axis);
    /// The active joystick numbered `joystick`, or null.
    static VirtualJoystick* Find(int joystick);
    /// Every enabled joystick, in the order they were enabled.
    static const std::vector<VirtualJoystick*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    // Driven by the GUI system's pointer handling, in screen pixels with the origin top-left.
    bool Contains(Vector2 p) const;
    void BeginDrag(int pointer, Vector2 p);
    void Drag(Vector2 p);
    void EndDrag();
    int pointer() const { return pointer_; }
    static constexpr int kNoPointer = -1000;

private:
    Vector2 RestCentre() const;
    float KeyAxis(const char* name) const;
    int pointer_ = kNoPointer;
    Vector2 base_{0, 0};        // px, base centre while dragging
    Vector2 deflection_{0, 0};  // -1..1, y up
    Vector2 knobOffset_{0, 0};  // px, knob from the base centre, y down
};
