// The automation script parser and the command line must reject any input cleanly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    if (ParseScript(text, events, error)) {
        for (auto& e : events)
            if (e.frame < 1) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a rejection must say why
    }
    // The same bytes as a command line, split at NUL and newline.
    std::vector<std::string> args;
    std::string cur;
    for (char c : text) {
        if (c == '\0' || c == '\n') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    args.push_back(cur);
    AppOptions opt;
    std::vector<ExtraFlag> extra{{"autoplay", "bot"}};
    if (!ParseCommandLine(args, extra, opt, error) && error.empty()) __builtin_trap();
    return 0;
}
