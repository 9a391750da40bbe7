/*
 * Turns the program's arguments into an AppOptions, and supplies the help text and the quoted
 * values that messages use. ParseCommandLine walks the arguments once from left to right and stops
 * at the first bad one. Options accepted before that stay written in the result, so it must not be
 * used after a false return. When an option is repeated the last one wins, and rules that join two
 * options are checked after the walk, so their order does not matter.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/Application.h"

namespace {
// Takes an optional sign and then decimal digits, so " 5", "0x10" and "1e3", which strtoll would
// partly accept, are refused whole. `out` is written only on success.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // 20 characters hold the longest long long, -9223372036854775808. Longer text is refused even
    // when it is only leading zeros.
    if (s.empty() || s.size() > 20) return false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') i = 1;
    // A lone "-" or "+" has no digits.
    if (i >= s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number. The range test alone is not enough: 9223372036854775808 is clamped to
    // 9223372036854775807, which --seed allows.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

std::string QuoteValue(const std::string& value) {
    constexpr size_t kShown = 60;
    // value[n] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character: with a two-byte character at bytes 59 and 60, n goes from 60 to 59 and the whole
    // character is dropped.
    size_t n = std::min(value.size(), kShown);
    // Back to the start of a UTF-8 character.
    if (n < value.size())
        while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    std::string out = "'";
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, compare
    // below 0x20 and turn into '?'.
    for (size_t i = 0; i < n; ++i)
        out += static_cast<unsigned char>(value[i]) < 0x20 ? '?' : value[i];
    out += "'";
    // The dots go in front of the closing quote, so a cut value of 75 bytes reads 'abc...' (75
    // bytes).
    if (n < value.size()) out.insert(out.size() - 1, "...");
    if (n < value.size()) out += " (" + std::to_string(value.size()) + " bytes)";
    return out;
}

// `args` must not include the program name, as index 0 is already read as an option.
bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<ExtraFlag>& extra,
                      AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInline = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first '=' only, so "--scene=a=b" gives the value "a=b". Arguments
            // without the two dashes are not split, so "-h=1" ends up as an unknown option.
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                // Kept apart from `value` so that "--scene=" counts as an empty value and does not
                // take the next argument instead.
                hasInline = true;
            }
        }
        // Fetches the option's value, inline first. Otherwise it takes the next argument, whatever
        // it looks like, and moves the loop's own `i` so that the argument is not parsed again as
        // an option.
        auto need = [&](std::string& v) {
            if (hasInline) {
                v = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + QuoteValue(arg) + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Without this check "--headless=false" would switch headless on.
        auto noValue = [&]() {
            if (hasInline) {
                error = "option " + QuoteValue(arg) + " takes no value";
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--headless") {
            if (!noValue()) return false;
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!noValue()) return false;
            o.help = true;
        } else if (arg == "--version") {
            if (!noValue()) return false;
            o.version = true;
        } else if (arg == "--offline") {
            if (!noValue()) return false;
            o.offline = true;
        } else if (arg == "--scene") {
            if (!need(v)) return false;
            // An empty scene means the default one, so an explicit empty name could not be told
            // from a missing option.
            if (v.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            o.scene = v;
        } else if (arg == "--frames") {
            if (!need(v)) return false;
            // Negative numbers are refused because -1 in `frames` stands for "run until quit".
            if (!ParseInt(v, 0, 1000000000LL, n)) {
                error = "--frames needs a whole number from 0 to 1000000000, not " + QuoteValue(v);
                return false;
            }
            // The limit of 1000000000 fits even a 32-bit long, so the cast loses nothing.
            o.frames = long(n);
        } else if (arg == "--seed") {
            if (!need(v)) return false;
            if (!ParseInt(v, 0, 9223372036854775807LL, n)) {
                error = "--seed needs a non-negative whole number, not " + QuoteValue(v);
                return false;
            }
            o.seed = (unsigned long long)n;
            // Lets "--seed 0" be told from no seed at all, since both leave 0 in `seed`.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!need(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            o.dataDir = v;
        } else if (arg == "--screen") {
            if (!need(v)) return false;
            // "1280x720" splits into 1280 and 720. With "1280x720x2" the second part is "720x2",
            // which ParseInt refuses. The npos test must come first, because x + 1 would wrap to
            // 0. Both sizes go through locals, so a bad height leaves the options' width
            // unchanged.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                error =
                    "--screen needs WIDTHxHEIGHT with each from 64 to 16384, not " + QuoteValue(v);
                return false;
            }
            o.screenW = int(w);
            o.screenH = int(h);
            o.screenGiven = true;
        } else if (arg == "--script") {
            if (!need(v)) return false;
            if (v.empty()) {
                error = "--script needs a file";
                return false;
            }
            o.script = v;
        } else if (arg == "--clock") {
            if (!need(v)) return false;
            // Parsed only to check it: the option keeps the text, and `t` is dropped.
            DateTime t;
            if (!DateTime::ParseIso(v, t)) {
                error = "--clock needs a local time like 2026-12-22T19:30:00, not " + QuoteValue(v);
                return false;
            }
            o.clock = v;
        } else if (arg == "--platform") {
            if (!need(v)) return false;
            if (v != "android" && v != "desktop" && v != "linux") {
                error = "--platform needs 'desktop' or 'android', not " + QuoteValue(v);
                return false;
            }
            // "linux" is another spelling of "desktop", so code reading `platform` has two values
            // to handle.
            o.platform = v == "linux" ? "desktop" : v;
        } else if (arg == "--screenshot") {
            if (!need(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file";
                return false;
            }
            o.screenshot = v;
        } else if (arg == "--font") {
            if (!need(v)) return false;
            if (v.empty()) {
                error = "--font needs a file";
                return false;
            }
            o.font = v;
        } else {
            // Built-in names were matched above, so an extra flag with the same name is not
            // reached. A flag that was not given has no entry in `flags`, rather than a false one.
            bool found = false;
            for (auto& f : extra)
                if (arg == "--" + f.name) {
                    if (!noValue()) return false;
                    o.flags[f.name] = true;
                    found = true;
                }
            if (!found) {
                // Quotes args[i], not `arg`, to show the option as typed with any "=value". `i`
                // still points at it because need() was not called on this path.
                error = "unknown option " + QuoteValue(args[i]) + " (see --help)";
                return false;
            }
        }
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs a window: it cannot be used with --headless";
        return false;
    }
    // Below 0 means --frames was not given; an explicit 0 passes.
    if (!o.screenshot.empty() && o.frames < 0) {
        error = "--screenshot needs --frames N (the frame to capture)";
        return false;
    }
    return true;
}

std::string UsageText(const std::vector<ExtraFlag>& extra) {
    std::string s =
        "Usage: flowercup [options]\n"
        "  --headless          run without a window, GL or sound device, at full speed\n"
        "  --scene NAME        start in scene NAME\n"
        "  --frames N          run N logic frames, then exit\n"
        "  --seed N            fix the random seed\n"
        "  --data-dir DIR      keep saves and logs in DIR\n"
        "  --screen WxH        window or virtual screen size (default 1280x720)\n"
        "  --script FILE       drive the run from a JSON-lines automation script\n"
        "  --clock ISO         fix the local date and time (e.g. 2026-12-22T19:30:00)\n"
        "  --offline           report the network as unreachable\n"
        "  --platform P        'desktop' (default) or 'android' (touch controls, mouse as a "
        "finger)\n"
        "  --screenshot FILE   with --frames N: save the last frame as PNG and exit\n"
        "  --font FILE         use this TrueType font for text\n";
    for (auto& f : extra) {
        // Pads to column 22, where the fixed lines start their help: "  --autoplay" has 12
        // characters and gets 10 spaces.
        std::string name = "  --" + f.name;
        while (name.size() < 22) name += ' ';
        s += name + f.help + "\n";
    }
    s += "  --version           print the version\n"
         "  --help              print this help\n";
    return s;
}
