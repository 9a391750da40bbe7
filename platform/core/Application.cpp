/*
 * Keeps the process-wide answers about platform, network, local time and links, plus the calendar
 * arithmetic behind DateTime. The settings are plain globals without locking, and each stays in
 * force until it is set again. Network and clock overrides are consulted before the operating
 * system. Dates are turned into a day count from 1970-01-01 and back, so seconds can be added
 * across month and year ends. Accepted links are recorded first and reach a browser only when
 * launching is switched on.
 */
#include "Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <ctime>

#include "Engine.h"
#include "Log.h"
#include "Time.h"

extern char** environ;

namespace {
RuntimePlatform g_platform = RuntimePlatform::LinuxPlayer;
bool g_offline = false;
std::optional<NetworkReachability> g_forcedReachability;
bool g_fixedClock = false;
DateTime g_clockStart;
bool g_launch = false;
std::vector<std::string> g_opened;

// Years start in March here, which puts the leap day last and lets one formula give the month
// offsets; an era is 400 years or 146097 days. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy
// 306 and doe 135080, so 584388 + 135080 - 719468 gives 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
// Inverse of DaysFromCivil. For z = 0 it finds era 4, yoe 369 and doy 306; mp 10 is January, and
// the m <= 2 term moves the March-based year 1969 on to 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}
}  // namespace

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + int64_t(hour) * 3600 +
           int64_t(minute) * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
    DateTime t;
    // Rounds down, because plain division goes toward zero and would leave a negative time of day.
    // For s = -1, days is -1 and rem 86399, which gives 1969-12-31T23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rem / 3600);
    t.minute = int(rem % 3600 / 60);
    t.second = int(rem % 60);
    return t;
}

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

// Writes out only after every check has passed, so a failed parse leaves the caller's value as it
// was.
bool DateTime::ParseIso(const std::string& s, DateTime& out) {
    DateTime t;
    auto num = [&](size_t pos, size_t len, int& v) {
        if (pos + len > s.size()) return false;
        v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    // The length test has to come before s[4] and s[7] are read; num checks its own range.
    if (!num(0, 4, t.year) || s.size() < 10 || s[4] != '-' || !num(5, 2, t.month) || s[7] != '-' ||
        !num(8, 2, t.day))
        return false;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || !num(11, 2, t.hour) || s.size() < 16 ||
            s[13] != ':' || !num(14, 2, t.minute))
            return false;
        if (s.size() > 16) {
            if (s.size() != 19 || s[16] != ':' || !num(17, 2, t.second)) return false;
        }
    }
    // February allows 29 here; the leap test below then refuses it in years such as 1900, which
    // divides by 100 but not by 400.
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > mdays[t.month - 1] || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return false;
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return false;
    out = t;
    return true;
}

int DateTime::DayOfYear() const {
    return int(DaysFromCivil(year, unsigned(month), unsigned(day)) - DaysFromCivil(year, 1, 1)) + 1;
}

RuntimePlatform Application::platform() {
    return g_platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    g_platform = p;
}

NetworkReachability Application::internetReachability() {
    if (g_offline) return NetworkReachability::NotReachable;
    if (g_forcedReachability) return *g_forcedReachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An entry can come without an address, so the pointer is tested before its family is
        // read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}
void Application::SetOffline(bool offline) {
    g_offline = offline;
}
void Application::SetReachabilityOverride(std::optional<NetworkReachability> forced) {
    g_forcedReachability = forced;
}

DateTime Application::Now() {
    if (g_fixedClock)
        return DateTime::FromSeconds(g_clockStart.ToSeconds() + int64_t(Time::unscaledTime));
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
// Now() adds the whole of unscaledTime, not the time since this call: a start of 12:00:00 set when
// unscaledTime is 30 reads 12:00:30 at once.
void Application::SetClock(const DateTime& start) {
    g_fixedClock = true;
    g_clockStart = start;
}
void Application::ClearClock() {
    g_fixedClock = false;
}

bool Application::OpenURL(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool ok = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20) ok = false;
    if (!ok) {
        Log::Warning("OpenURL refused a link that is not http or https");
        return false;
    }
    // Recorded before any launch, so the list holds accepted links even if no browser starts, and
    // the result is still true.
    g_opened.push_back(url);
    if (g_launch) {
        // Started directly, never through a shell, so the URL cannot become a command.
        pid_t pid;
        const char* argv[] = {"xdg-open", url.c_str(), nullptr};
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) ==
            0) {
            int status;
            waitpid(pid, &status, WNOHANG);
        } else {
            Log::Warning("OpenURL: no browser could be started");
        }
    }
    return true;
}
const std::vector<std::string>& Application::openedURLs() {
    return g_opened;
}
void Application::SetLaunchURLs(bool launch) {
    g_launch = launch;
}

void Application::Quit(int exitCode) {
    Engine::Get().Quit(exitCode);
}
