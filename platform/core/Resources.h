#pragma once
// Content loaded by path from the built content folder ("Textures/Characters/bodyblue").
// Each engine service registers a loader for its own resource type; results are cached and
// owned here for the life of the program. A missing resource gives null and one warning.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Resources {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    /// Full file path of `path` with the first extension that exists, or "" when none does.
    static std::string FindFile(const std::string& path,
                                const std::vector<std::string>& extensions);

    template <class T>
    using Loader = std::function<std::unique_ptr<T>(const std::string& path)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] =
            [loader](const std::string& p) -> std::shared_ptr<void> {
            std::unique_ptr<T> r = loader(p);
            return r ? std::shared_ptr<void>(std::shared_ptr<T>(std::move(r))) : nullptr;
        };
    }

    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(LoadRaw(std::type_index(typeid(T)), path));
    }
    /// Resources in the cache, of every type.
    static size_t CachedCount();
    /// Forgets cached resources (tests).
    static void UnloadAll();

private:
    using RawLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::map<std::type_index, RawLoader>& Loaders();
    static void* LoadRaw(std::type_index type, const std::string& path);
};
