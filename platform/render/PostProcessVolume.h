#pragma once
// Post-processing: a volume component holding a profile of overrides. The render system uses
// the enabled global volumes at quality levels with post-processing (QualitySettings).
#include <memory>
#include <type_traits>
#include <vector>

#include "core/Component.h"
#include "render/PostProcessEffects.h"

/// A set of overrides, at most one of each type.
class PostProcessProfile {
public:
    /// Adds an override of type T (or returns the one already there).
    template <class T>
    T* AddSettings() {
        static_assert(std::is_base_of_v<PostProcessEffectSettings, T>,
                      "AddSettings takes an override type");
        if (T* t = GetSetting<T>()) return t;
        settings_.push_back(std::make_unique<T>());
        return static_cast<T*>(settings_.back().get());
    }
    /// The override of type T, or null.
    template <class T>
    T* GetSetting() const {
        for (auto& s : settings_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Sets `out` and returns true when the profile holds an override of type T.
    template <class T>
    bool TryGetSettings(T*& out) const {
        out = GetSetting<T>();
        return out != nullptr;
    }
    template <class T>
    bool HasSettings() const {
        return GetSetting<T>() != nullptr;
    }
    template <class T>
    void RemoveSettings() {
        std::erase_if(settings_, [](auto& s) { return dynamic_cast<T*>(s.get()) != nullptr; });
    }
    const std::vector<std::unique_ptr<PostProcessEffectSettings>>& settings() const {
        return settings_;
    }

private:
    std::vector<std::unique_ptr<PostProcessEffectSettings>> settings_;
};

class PostProcessVolume : public Component {
public:
    PostProcessVolume();
    ~PostProcessVolume() override;

    std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();
    bool isGlobal = true;   ///< only global volumes apply; local ones are kept but ignored
    float weight = 1.0f;    ///< 0-1, how much of the profile applies
    float priority = 0.0f;  ///< among several volumes, the highest priority wins per override

    /// Enabled global volumes on active objects, highest priority first (ties: creation order).
    static std::vector<PostProcessVolume*> Active();
};
