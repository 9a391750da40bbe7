// The flowercup program from the outside: options, exit codes, scripts and dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
// Each test runs the program with a full argument list and judges it by exit code, captured output
// and the files in a temporary data directory of its own. Standard output carries dumps and help,
// while errors and start-up lines go to standard error. Bad options, scripts and scene names must
// exit with 2; a finished run, a scripted quit and a help request exit with 0.
TEST(ProgramTest, BadOptionExitsTwoAndWritesNothing) {
    TempDir data;
    // The test itself never creates this subdirectory, so finding it after a run means the program
    // did.
    std::string dir = data / "fresh";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus", "--data-dir", dir}, {"--headless", "--frames", "x", "--data-dir", dir}}) {
        ProgramResult r = RunProgram(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("flowercup:"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(std::filesystem::exists(dir))
            << "nothing is written before the options are good";
    }
}

TEST(ProgramTest, DumpsOneLinePerRequestWithFrameAndTime) {
    TempDir data;
    // Four lines give three dumps, as the key line prints nothing. The last dump falls on the
    // final frame of the run, so frame 600 must still be played.
    std::string script = data.Write("s.jsonl",
                                    "{\"frame\": 1, \"dump\": true}\n"
                                    "{\"frame\": 60, \"dump\": true}\n"
                                    "{\"frame\": 60, \"key\": \"Return\", \"down\": true}\n"
                                    "{\"frame\": 600, \"dump\": true}\n");
    ProgramResult r = RunProgram({"--headless", "--scene", "Gameplay", "--frames", "600", "--seed",
                                  "1", "--script", script, "--data-dir", data / "d"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const int frames[] = {1, 60, 600};
    for (size_t i = 0; i < 3; ++i) {
        auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["frame"], frames[i]);
        // One frame of slack: frame 60 may report about 0.983 to 1.017 seconds.
        EXPECT_NEAR(j["time"].get<double>(), frames[i] / 60.0, 1.0 / 60.0);
        EXPECT_EQ(j["scene"], "Gameplay");
        EXPECT_TRUE(j["objects"].is_number());
        EXPECT_TRUE(j.contains("timeScale"));
    }
    EXPECT_TRUE(std::filesystem::exists(data / "d/flowercup.log"));
}

// Every kick logs its power: a line per kick in the log file, none on standard error, which
// keeps warnings and the start-up lines readable.
TEST(ProgramTest, KickDiagnosticsGoToTheLogFileOnly) {
    TempDir data;
    // At 60 frames a second this is 40 seconds of play, in which both sides must kick for the log
    // checks below to pass.
    ProgramResult r = RunProgram({"--headless", "--scene", "Gameplay", "--frames", "2400", "--seed",
                                  "3", "--autoplay", "--data-dir", data / "d"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This text is common to both kick messages searched for below, so one check covers either
    // side.
    EXPECT_EQ(r.err.find("踢球力量"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("starting in scene"), std::string::npos) << r.err;
    std::ifstream in(data / "d/flowercup.log");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("debug: 我踢球力量"), std::string::npos) << log;
    EXPECT_NE(log.find("debug: 敌人踢球力量"), std::string::npos) << log;
}

TEST(ProgramTest, QuitEndsTheRunAndBadScriptNamesTheLine) {
    TempDir data;
    // No frame limit is passed, so the quit must end the run before the dump at frame 9.
    std::string quit =
        data.Write("q.jsonl", "{\"frame\": 5, \"quit\": true}\n{\"frame\": 9, \"dump\": true}\n");
    ProgramResult r = RunProgram({"--headless", "--script", quit, "--data-dir", data / "d"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.empty()) << "the run ended at frame 5";

    std::string bad =
        data.Write("b.jsonl", "{\"frame\": 5, \"dump\": true}\n{\"frame\": 6, \"dump\": 1}\n");
    r = RunProgram({"--headless", "--script", bad, "--data-dir", data / "d"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST(ProgramTest, UnknownSceneAndHelp) {
    TempDir data;
    ProgramResult r =
        RunProgram({"--headless", "--scene", "Nowhere", "--frames", "1", "--data-dir", data / "d"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Nowhere"), std::string::npos);
    // The build order every loader counts on (GameScenes, build index 1, the wrap-around);
    // the test scenes load by name but stay out of it.
    EXPECT_NE(r.err.find("(scenes: Loading, MainMenu, Gameplay, Start, Splash)"), std::string::npos)
        << r.err;
    r = RunProgram({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--headless"), std::string::npos);
}
}  // namespace
