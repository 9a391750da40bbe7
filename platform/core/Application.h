#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RuntimePlatform { LinuxPlayer, Android };
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// Local calendar date and time, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// Seconds since 1970-01-01 00:00:00 of this local time (as if it were UTC).
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t s);
    /// "YYYY-MM-DDTHH:MM:SS"
    std::string ToIso() const;
    /// Parses "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may replace T).
    static bool ParseIso(const std::string& text, DateTime& out);
    int DayOfYear() const;
    bool operator==(const DateTime&) const = default;
};

/// Platform identity, connectivity, clock, URLs and quitting.
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform() { return platform() == RuntimePlatform::Android; }

    /// Reachable when a non-loopback interface is up, unless forced offline.
    static NetworkReachability internetReachability();
    static void SetOffline(bool offline);
    /// Tests force the answer whatever this machine's interfaces say; nullopt asks them again.
    /// Forced offline still wins.
    static void SetReachabilityOverride(std::optional<NetworkReachability> forced);

    /// Local date and time; with a fixed clock, the fixed start plus unscaled game time.
    static DateTime Now();
    static void SetClock(const DateTime& start);
    static void ClearClock();

    /// Opens http and https URLs in the desktop browser; anything else is refused with a warning.
    /// Returns whether the URL was accepted. Headless runs only record it.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void SetLaunchURLs(bool launch);

    /// Asks the main loop to end after this frame, saving pending data.
    static void Quit(int exitCode = 0);

    static inline std::string persistentDataPath;  ///< the data folder (saves, logs, screenshots)
    static inline std::string version = "0.1.0";
    static inline bool isHeadless = true;
};
