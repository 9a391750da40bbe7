// The script fuzzer's corpus through the real program: no dump ever holds a non-finite number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

/// The checked-in seeds, then (FC_SCRIPT_CORPUS, set by scripts/test after its fuzzing pass) up
/// to 150 inputs of the grown corpus.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& e :
         fs::directory_iterator(fs::path(FC_TESTS_DIR) / "fuzz" / "seeds" / "fuzz_script"))
        files.push_back(e.path());
    std::error_code ec;
    if (const char* grown = std::getenv("FC_SCRIPT_CORPUS"); grown && *grown) {
        std::vector<fs::path> more;
        for (auto it = fs::directory_iterator(grown, ec); !ec && it != fs::end(it); ++it)
            more.push_back(it->path());
        std::sort(more.begin(), more.end());
        if (more.size() > 150) more.resize(150);
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

TEST(CorpusDumpTest, NoDumpHoldsANonFiniteNumber) {
    int dumps = 0;
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        TempDir data;
        ProgramResult r = RunProgram({"--headless", "--seed", "1", "--frames", "600", "--script",
                                      file.string(), "--data-dir", data / "d"});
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
