/*
 * Finds content files under a root folder and caches loaded resources by type and path. LoadRaw
 * tries the cache, then the loader registered for the type, and stores only successes. The cache
 * owns what it holds, and callers get plain pointers.
 */
#include "Resources.h"

#include <filesystem>
#include <set>

#include "Log.h"

namespace {
std::string g_root = "content";
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
    return c;
}
std::set<std::string>& Warned() {
    static std::set<std::string> w;
    return w;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    g_root = dir;
}
const std::string& Resources::Root() {
    return g_root;
}

std::map<std::type_index, Resources::RawLoader>& Resources::Loaders() {
    static std::map<std::type_index, RawLoader> l;
    return l;
}

std::string Resources::FindFile(const std::string& path,
                                const std::vector<std::string>& extensions) {
    // Paths come from content and code; refuse anything that climbs out of the content folder.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
    namespace fs = std::filesystem;
    // The order of the extensions decides which file wins when several exist.
    for (auto& ext : extensions) {
        fs::path p = fs::path(g_root) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

void* Resources::LoadRaw(std::type_index type, const std::string& path) {
    // The type is part of the key because Load casts the stored void pointer back to it.
    auto key = std::make_pair(type, path);
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second.get();
    std::shared_ptr<void> r;
    auto lit = Loaders().find(type);
    if (lit != Loaders().end()) r = lit->second(path);
    if (!r) {
        // Failures are not cached, so a later call runs the loader again. The warning appears once
        // per path, whatever the type, and a type with no loader ends here too.
        if (Warned().insert(path).second)
            Log::Warning("Resources.Load: no resource at '", path, "'");
        return nullptr;
    }
    Cache()[key] = r;
    return r.get();
}

size_t Resources::CachedCount() {
    return Cache().size();
}

void Resources::UnloadAll() {
    // Destroys the cached resources, so pointers from earlier Load calls must not be used
    // afterwards. Loaders stay registered.
    Cache().clear();
    Warned().clear();
}
