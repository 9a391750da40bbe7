#pragma once
// The scripts' gamepad. A device backend that can make a virtual pad installs the driver (the SDL
// window does; headless there is none), so a script's pad presses travel the same device events
// as a real pad's.
#include <functional>
#include <string>

namespace ScriptPad {
/// `control` is a pad button ("a", "b", "x", "y", "back", "start", "leftshoulder",
/// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright") with 1 down and 0 up, or a left-stick
/// axis ("leftx", "lefty", -1 to 1, y down as pads report it). False with a message when the
/// driver cannot.
using Driver = std::function<bool(const std::string& control, float value, std::string& error)>;
void SetDriver(Driver driver);
/// False with `error` set when no driver is installed or it failed.
bool Drive(const std::string& control, float value, std::string& error);
bool IsControl(const std::string& control);
}  // namespace ScriptPad
