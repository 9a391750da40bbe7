/*
 * Reads JSON content without ever rejecting a file for one bad field. ReadObjectFile gives an
 * object whatever happens, and the Read overloads look a key up through Field, check its kind and
 * write `out` only if it fits. Callers therefore put their defaults in `out` first, then read over
 * them.
 */
#include "LenientJson.h"

#include <cmath>
#include <fstream>

#include "core/Log.h"
#include "core/Resources.h"

namespace content {
using nlohmann::json;

json ReadObjectFile(const std::string& file, const std::string& what, const std::string& fallback) {
    std::string path = Resources::Root() + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning(what, " content '", path, "' is missing; ", fallback);
        return json::object();
    }
    // Parses with exceptions off, so broken text comes back as a discarded value instead of
    // throwing.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning(what, " content '", path, "' is not a JSON object; ", fallback);
        return json::object();
    }
    return j;
}

bool Num(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Writes `out` only after every check has passed. The Read overloads ignore the result and depend
// on this to keep the old value.
bool ToVec2(const json& a, Vector2& out) {
    if (!a.is_array() || a.size() != 2 || !Num(a[0]) || !Num(a[1])) return false;
    out = {a[0].get<float>(), a[1].get<float>()};
    return true;
}

bool ToVec3(const json& a, Vector3& out) {
    if (!a.is_array() || a.size() != 3 || !Num(a[0]) || !Num(a[1]) || !Num(a[2])) return false;
    out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    return true;
}

// Three numbers give an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1). Values outside 0-1 are not
// clamped.
bool ToColor(const json& a, Color& out) {
    if (!a.is_array() || (a.size() != 3 && a.size() != 4)) return false;
    for (const json& v : a)
        if (!Num(v)) return false;
    out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(),
           a.size() == 4 ? a[3].get<float>() : 1.0f};
    return true;
}

namespace {
// Null for a missing key and also when `j` is no object, so reading from a stray array element or
// number changes nothing.
const json* Field(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

void Read(const json& j, const char* key, float& out) {
    if (const json* v = Field(j, key); v && Num(*v)) out = v->get<float>();
}
void Read(const json& j, const char* key, int& out) {
    // Takes whole-number literals only: 3 is read, while 3.0 is a float in JSON terms and keeps
    // the old value.
    if (const json* v = Field(j, key); v && v->is_number_integer()) out = v->get<int>();
}
void Read(const json& j, const char* key, bool& out) {
    if (const json* v = Field(j, key); v && v->is_boolean()) out = v->get<bool>();
}
void Read(const json& j, const char* key, std::string& out) {
    if (const json* v = Field(j, key); v && v->is_string()) out = v->get<std::string>();
}
void Read(const json& j, const char* key, Vector2& out) {
    if (const json* v = Field(j, key)) ToVec2(*v, out);
}
void Read(const json& j, const char* key, Vector3& out) {
    if (const json* v = Field(j, key)) ToVec3(*v, out);
}
void Read(const json& j, const char* key, Color& out) {
    if (const json* v = Field(j, key)) ToColor(*v, out);
}
void Read(const json& j, const char* key, std::vector<Color>& out) {
    const json* v = Field(j, key);
    if (!v || !v->is_array()) return;
    // Gathered apart from `out`, so a list with no usable colour leaves the old one whole. A good
    // list replaces it, and skipped entries close up: of three entries with a bad second, the
    // third lands at index 1.
    std::vector<Color> list;
    for (const json& c : *v) {
        Color col;
        if (ToColor(c, col)) list.push_back(col);
    }
    if (!list.empty()) out = list;
}

}  // namespace content
