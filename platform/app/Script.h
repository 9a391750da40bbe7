#pragma once
// Automation scripts: JSON lines of timed input events and state-dump requests.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "input/Input.h"

// NOLINTNEXTLINE(bugprone-exception-escape): the implicit move of nlohmann::json cannot throw
struct ScriptEvent {
    enum class Kind { Key, Pad, Touch, Mouse, Dump, Quit, Custom };
    long frame = 0;
    int line = 0;
    Kind kind = Kind::Dump;
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::None;  ///< by SDL's name: {"pad": "b", "down": true}
    bool down = false;
    int id = 0;
    float x = 0, y = 0;  ///< screen fractions from the top-left corner
    TouchPhase phase = TouchPhase::Began;
    int button = -1;  ///< -1: mouse move only
    std::string custom;
    nlohmann::json data;
};

/// Extra event kinds a game adds (`{"frame": 5, "ball": {...}}`): validate returns "" or an error.
struct ScriptExtension {
    std::function<std::string(const nlohmann::json&)> validate;
    std::function<void(const nlohmann::json&)> apply;
};
void RegisterScriptEvent(const std::string& key, ScriptExtension ext);
const ScriptExtension* FindScriptEvent(const std::string& key);

/// The script line whose event is being applied (0 outside one), for messages of extensions.
int CurrentScriptLine();
void SetCurrentScriptLine(int line);

/// Parses a whole script. On error returns false with a message that names the line.
bool ParseScript(std::string_view text, std::vector<ScriptEvent>& out, std::string& error);

/// Queues the input of one event into the engine's input state.
void ApplyScriptInput(const ScriptEvent& e);
