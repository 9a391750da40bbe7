// The script fuzzer's corpus through the real program: no dump ever holds a non-finite number.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {
/// A non-finite number prints as null: a null among numbers, or where the program logged one.
bool NullAmongNumbers(const nlohmann::json& j, std::string& at, const std::string& path = "") {
    if (j.is_array()) {
        bool numbers = false, nulls = false;
        for (const auto& e : j) {
            numbers |= e.is_number();
            nulls |= e.is_null();
        }
        if (numbers && nulls) {
            at = path;
            return true;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (NullAmongNumbers(j[i], at, path + "/" + std::to_string(i))) return true;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (NullAmongNumbers(it.value(), at, path + "/" + it.key())) return true;
    }
    return false;
}

TEST(CorpusDumpTest, NoDumpHoldsANonFiniteNumber) {
    const fs::path corpus = fs::path(FC_TESTS_DIR) / "fuzz" / "seeds" / "fuzz_script";
    int dumps = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        TempDir data;
        ProgramResult r = RunProgram({"--headless", "--seed", "1", "--frames", "600", "--script",
                                      entry.path().string(), "--data-dir", data / "d"});
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << r.err;
        EXPECT_EQ(r.err.find("non-finite"), std::string::npos) << r.err;
        for (const std::string& line : r.lines()) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << line.substr(0, 200);
            std::string at;
            EXPECT_FALSE(NullAmongNumbers(j, at)) << "frame " << j["frame"] << " at " << at;
            ++dumps;
        }
    }
    EXPECT_GT(dumps, 40) << "the corpus places balls and dumps the match";
}
}  // namespace
