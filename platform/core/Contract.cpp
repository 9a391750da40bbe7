#include "Contract.h"

#include <cstdlib>

#include "Log.h"

namespace {
#ifdef FC_CONTRACTS_ABORT
std::atomic<ContractMode> g_mode{ContractMode::Abort};
#else
std::atomic<ContractMode> g_mode{ContractMode::Log};
#endif
std::atomic<int> g_failures{0};
// A site logs when its remembered generation differs; a new ContractLogScope starts a new one.
std::atomic<unsigned> g_generation{1};
}  // namespace

ContractMode Contracts::mode() {
    return g_mode.load();
}
void Contracts::SetMode(ContractMode mode) {
    g_mode.store(mode);
}
int Contracts::FailureCount() {
    return g_failures.load();
}

void Contracts::Fail(const char* condition, const char* fix, const char* file, int line,
                     std::atomic<unsigned>& site) {
    ++g_failures;
    if (g_mode.load() == ContractMode::Abort) {
        Log::SetQuiet(false);  // the reason must reach standard error even from a quiet test
        Log::Error("contract broken: ", condition, " at ", file, ":", line, ": ", fix);
        std::abort();
    }
    const unsigned generation = g_generation.load();
    if (site.exchange(generation) == generation) return;
    Log::Error("contract broken: ", condition, " at ", file, ":", line, ": ", fix,
               " (reported once per place)");
}

ContractLogScope::ContractLogScope()
    : saved_(Contracts::mode()), start_(Contracts::FailureCount()) {
    Contracts::SetMode(ContractMode::Log);
    ++g_generation;
}
ContractLogScope::~ContractLogScope() {
    Contracts::SetMode(saved_);
}
