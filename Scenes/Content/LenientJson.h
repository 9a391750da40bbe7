#pragma once
// The lenient reading used by the decoration and match content files: a field that is absent or of
// the wrong kind keeps the value already in `out`, so a built-in default stands for it. Files that
// must be right (team catalogue, menu layouts) have strict readers that report each fault instead.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Math.h"

namespace content {

/// The JSON object in `file` under the resource root; a missing file or one that is not a JSON
/// object logs one warning ("<what> content '<path>' is missing; <fallback>") and gives {}.
nlohmann::json ReadObjectFile(const std::string& file, const std::string& what,
                              const std::string& fallback);

/// A finite number.
bool Num(const nlohmann::json& j);
bool ToVec2(const nlohmann::json& a, Vector2& out);
bool ToVec3(const nlohmann::json& a, Vector3& out);
/// [r, g, b] or [r, g, b, a] in 0-1.
bool ToColor(const nlohmann::json& a, Color& out);

void Read(const nlohmann::json& j, const char* key, float& out);
void Read(const nlohmann::json& j, const char* key, int& out);
void Read(const nlohmann::json& j, const char* key, bool& out);
void Read(const nlohmann::json& j, const char* key, std::string& out);
void Read(const nlohmann::json& j, const char* key, Vector2& out);
void Read(const nlohmann::json& j, const char* key, Vector3& out);
void Read(const nlohmann::json& j, const char* key, Color& out);
/// A list of colours; entries that are not colours are skipped, an empty result keeps `out`.
void Read(const nlohmann::json& j, const char* key, std::vector<Color>& out);

}  // namespace content
