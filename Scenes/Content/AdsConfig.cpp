/*
 * Fills the advertising settings from two JSON files in turn. LoadAdsConfig applies the shipped
 * file, then the account file on top through the same ApplyAdsConfig, so a later valid field
 * replaces an earlier one. Once both are in, CheckForms looks at the merged result and logs
 * warnings without changing anything.
 */
#include "AdsConfig.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "LenientJson.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace content {
using nlohmann::json;

namespace {
/// A secret is read like any text but never echoed: a fault names the field only.
void ReadSecret(const json& j, const char* key, Secret& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) {
        Log::Warning("Ads settings: \"", key, "\" must be text; ignored");
        return;
    }
    out = Secret(j[key].get<std::string>());
}

// True for an empty string, so callers test the length themselves. The loop takes unsigned char
// because the <cctype> functions are undefined for negative values other than EOF.
bool AllOf(const std::string& s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

/// Forms the advertising account expects; a wrong form is reported, never the value of a secret.
void CheckForms(const AdSettings& s) {
    // Empty fields are skipped, since an account that isn't set up is no fault. A value of the
    // wrong form is reported but stays in the settings.
    const AdConfig& c = s.config;
    if (!c.appId.empty() && (c.appId.size() != 7 || !AllOf(c.appId, isdigit)))
        Log::Warning("Ads settings: \"appId\" should be a 7-digit number");
    if (!c.mediaKey.empty() && (c.mediaKey.size() != 64 || !AllOf(c.mediaKey.Reveal(), isalnum)))
        Log::Warning("Ads settings: \"mediaKey\" should be 64 letters and digits");
    // Returns int and captures nothing, so it converts to the plain function pointer AllOf takes.
    auto lowerOrDigit = [](int ch) { return int(std::islower(ch) || std::isdigit(ch)); };
    if (!c.clientId.empty() &&
        (c.clientId.size() != 18 || !AllOf(c.clientId.Reveal(), lowerOrDigit)))
        Log::Warning("Ads settings: \"clientId\" should be 18 lowercase letters and digits");
    for (const std::string* slot : {&s.rewardSlotId, &s.splashSlotId})
        if (!slot->empty() && (slot->size() != 7 || !AllOf(*slot, isdigit)))
            Log::Warning("Ads settings: slot ids should be 7-digit numbers");
}
}  // namespace

void ApplyAdsConfig(const json& j, AdSettings& settings, LocalAdOptions& local) {
    // Also guards the contains and [] calls below, which expect an object.
    if (!j.is_object()) return;
    AdConfig& c = settings.config;
    Read(j, "appId", c.appId);
    Read(j, "appName", c.appName);
    ReadSecret(j, "mediaKey", c.mediaKey);
    Read(j, "debug", c.debug);
    Read(j, "mediaVersion", c.mediaVersion);
    Read(j, "channel", c.channel);
    ReadSecret(j, "clientId", c.clientId);
    Read(j, "extraData", c.extraData);
    Read(j, "shakeToOpen", c.shakeToOpen);
    Read(j, "userId", settings.userId);
    Read(j, "requestExtra", settings.requestExtra);
    if (j.contains("rewardVideo") && j["rewardVideo"].is_object()) {
        const json& r = j["rewardVideo"];
        Read(r, "slotId", settings.rewardSlotId);
        Read(r, "rewardName", settings.rewardName);
        Read(r, "rewardCount", settings.rewardCount);
    }
    if (j.contains("splash") && j["splash"].is_object())
        Read(j["splash"], "slotId", settings.splashSlotId);
    if (j.contains("local") && j["local"].is_object()) {
        const json& l = j["local"];
        for (auto [key, value] : {std::pair{"loadDelay", &local.loadDelay},
                                  std::pair{"videoSeconds", &local.videoSeconds},
                                  std::pair{"skipAfter", &local.skipAfter},
                                  std::pair{"splashSeconds", &local.splashSeconds}}) {
            // Read into a copy, so a value out of range can be dropped: 700 leaves the earlier
            // time in place, while 0 and 600 are accepted. An absent field writes the same value
            // back.
            float v = *value;
            Read(l, key, v);
            if (v >= 0 && v <= 600) *value = v;  // a negative or huge time keeps the one before
        }
        Read(l, "backdrop", local.backdrop);
        Read(l, "ball", local.ball);
        Read(l, "splash", local.splash);
        if (l.contains("showcases") && l["showcases"].is_array()) {
            // The list is replaced as a whole, not merged. Entries without an image are dropped,
            // and if none is left the earlier showcases stay.
            std::vector<LocalAdOptions::Showcase> shows;
            for (const json& s : l["showcases"]) {
                LocalAdOptions::Showcase show;
                Read(s, "image", show.image);
                Read(s, "caption", show.caption);
                if (!show.image.empty()) shows.push_back(show);
            }
            if (!shows.empty()) local.showcases = std::move(shows);
        }
    }
}

std::vector<std::string> LoadAdsConfig(const std::string& dataDir, AdSettings& settings,
                                       LocalAdOptions& local) {
    std::vector<std::string> read;
    json shipped = ReadObjectFile("ads.json", "Ads settings",
                                  "the local service runs with its built-in timings");
    // ReadObjectFile gives {} when the file is missing or malformed, so empty means there is
    // nothing to apply. A file holding just {} isn't listed as read either.
    if (!shipped.empty()) {
        ApplyAdsConfig(shipped, settings, local);
        read.push_back(Resources::Root() + "/ads.json");
    }
    if (!dataDir.empty()) {
        std::filesystem::path path = std::filesystem::path(dataDir) / kAdsAccountFile;
        std::ifstream in(path, std::ios::binary);
        // A missing account file is passed over without a warning; one that is there but malformed
        // is reported below.
        if (in) {
            // The false turns exceptions off: a syntax error gives a discarded value, tested on
            // the next line.
            json account = json::parse(in, nullptr, false);
            if (account.is_discarded() || !account.is_object()) {
                Log::Warning("Ads settings '", path.string(), "' is not a JSON object; ignored");
            } else {
                ApplyAdsConfig(account, settings, local);
                read.push_back(path.string());
            }
        }
    }
    // Runs after both files, so an id from the shipped file that the account file replaces isn't
    // reported.
    CheckForms(settings);
    return read;
}

}  // namespace content
