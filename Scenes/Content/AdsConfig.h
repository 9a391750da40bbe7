#pragma once
// The advertising settings: content/ads.json holds what is not an account secret (the game's
// name, the request defaults, the local service's timings and pictures); ads.json in the data
// folder holds the account's ids and keys and overrides any field of the first. Fields that are
// absent or of the wrong kind keep the value before them; nothing is built in for the account.
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "ads/LocalAdService.h"

namespace content {

/// File name of the account settings inside the data folder.
inline constexpr const char* kAdsAccountFile = "ads.json";

/// Reads content/ads.json and then `dataDir`/ads.json (when `dataDir` is not empty) into
/// `settings` and `local`. Returns the files read, for the log.
std::vector<std::string> LoadAdsConfig(const std::string& dataDir, AdSettings& settings,
                                       LocalAdOptions& local);

/// Applies one settings object (either file's contents) on top of `settings` and `local`.
void ApplyAdsConfig(const nlohmann::json& j, AdSettings& settings, LocalAdOptions& local);

}  // namespace content
