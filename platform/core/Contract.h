#pragma once
// Contracts that stay on in every build. A broken contract is the caller's bug. A player's build
// logs it once per call site (the condition, file:line and what to fix) and carries on with the
// fallback the code already has; tests and the sanitizer build abort, so the bug cannot pass.
#include <atomic>

enum class ContractMode { Log, Abort };

class Contracts {
public:
    /// Abort in the sanitizer build (FC_CONTRACTS_ABORT), Log otherwise; tests switch to Abort.
    static ContractMode mode();
    static void SetMode(ContractMode mode);
    /// Every broken contract seen so far, logged or not.
    static int FailureCount();
    /// Reports a broken contract; `site` remembers whether this call site has logged already.
    [[gnu::cold]] static void Fail(const char* condition, const char* fix, const char* file,
                                   int line, std::atomic<unsigned>& site);
};

/// Logs instead of aborting while alive, and lets every site log again once; for tests that check
/// the fallback behind a contract.
class ContractLogScope {
public:
    ContractLogScope();
    ~ContractLogScope();
    ContractLogScope(const ContractLogScope&) = delete;
    ContractLogScope& operator=(const ContractLogScope&) = delete;
    /// Broken contracts seen since this scope began.
    int failures() const { return Contracts::FailureCount() - start_; }

private:
    ContractMode saved_;
    int start_;
};

/// FC_ASSERT(condition, "what the caller must fix"): checked in every build, NDEBUG or not.
#define FC_ASSERT(cond, fix)                                                     \
    do {                                                                         \
        if (!(cond)) [[unlikely]] {                                              \
            static std::atomic<unsigned> fc_contract_site{0};                    \
            ::Contracts::Fail(#cond, fix, __FILE__, __LINE__, fc_contract_site); \
        }                                                                        \
    } while (false)
