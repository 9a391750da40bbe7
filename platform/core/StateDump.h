#pragma once
// One registration point for the sections of the automation harness's state dump.
// Each service or game system adds its own section; the harness knows none of them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    /// Adds or replaces a section; sections appear in the order first registered.
    static void Register(const std::string& name, Section section);
    static void Unregister(const std::string& name);
    /// The full dump: the fixed fields, then every registered section.
    static nlohmann::ordered_json Take();
    /// Vector as a JSON array of three numbers.
    static nlohmann::json Vec3(float x, float y, float z);
};
