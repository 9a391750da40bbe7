// The whole game as a player goes through it, in a real window under a private Xvfb: the quick
// match from the start screen with a ball and a court bought in the store, the cup over three
// launches on one data folder, a rewarded video and the power-up shot it gives, and the road with
// the keyboard alone and with a gamepad alone. Every screen on the way is captured (F12, as a
// player would) and checked for the elements it must show, at the rectangles the dump of that
// same frame gives; the pictures stay in the build folder (e2e-artifacts/) for people to look at.
//
// Every click aims at a rectangle from the dumps: the script also dumps the frame before each
// click, and the test checks the point lies on the button it meant, so a layout that moved
// a button fails here with its new place rather than somewhere down the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// A small window keeps the software renderer quick; the layouts are fractions of the screen.
constexpr int kW = 640, kH = 360;
constexpr const char* kPanel = "大厅/Canvas/快速比赛菜单/";

std::string Line(const json& j) {
    return j.dump() + "\n";
}

/// Something a screen must show: a menu button, a retained-UI element or a text of the GUI
/// pass, found in the dump of the frame by what it is, not where it was expected.
struct Element {
    enum class Kind { Button, Ui, Text } kind;
    std::string name;  // menu class, ui path, or the text (a prefix)
    int index = 0;     // the menu button's index
};
Element Btn(const std::string& menu, int index) {
    return {Element::Kind::Button, menu, index};
}
Element Ui(const std::string& path) {
    return {Element::Kind::Ui, path, 0};
}
Element Text(const std::string& prefix) {
    return {Element::Kind::Text, prefix, 0};
}
std::string Describe(const Element& e) {
    switch (e.kind) {
        case Element::Kind::Button:
            return e.name + " button " + std::to_string(e.index);
        case Element::Kind::Ui:
            return "ui " + e.name;
        default:
            return "text \"" + e.name + "\"";
    }
}

/// The element's rectangle (left, top, width, height in pixels) in a dump, or null.
json RectOf(const json& dump, const Element& e) {
    if (e.kind == Element::Kind::Button) {
        for (const json& m : dump.value("menus", json::array()))
            if (m["class"] == e.name)
                for (const json& b : m["buttons"])
                    if (b["index"] == e.index) return b["rect"];
    } else if (e.kind == Element::Kind::Ui) {
        for (const json& u : dump.value("ui", json::array()))
            if (u["path"] == e.name && u.contains("rect")) return u["rect"];
    } else {
        for (const json& g : dump.value("gui", json::array()))
            if (g["text"].is_string() && g["text"].get<std::string>().rfind(e.name, 0) == 0)
                return g["rect"];
    }
    return nullptr;
}

/// The share of the rectangle's pixels that differ from the background it stands on: the
/// commonest colour of a thin ring just outside it (colours compared to a sixteenth).
float ForegroundShare(const Texture2D& img, const json& rect) {
    const int x0 = std::max(0, int(rect[0].get<double>())),
              y0 = std::max(0, int(rect[1].get<double>()));
    const int x1 = std::min(img.width(), int(rect[0].get<double>() + rect[2].get<double>())),
              y1 = std::min(img.height(), int(rect[1].get<double>() + rect[3].get<double>()));
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    auto key = [](const Color& c) {
        return int(c.r * 15.99f) << 8 | int(c.g * 15.99f) << 4 | int(c.b * 15.99f);
    };
    std::map<int, int> ring;
    constexpr int kRing = 3;
    for (int y = y0 - kRing; y < y1 + kRing; ++y)
        for (int x = x0 - kRing; x < x1 + kRing; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (inside || x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            ++ring[key(img.GetPixel(x, y))];
        }
    int background = -1, best = 0;
    for (auto [k, n] : ring)
        if (n > best) best = n, background = k;
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int k = key(img.GetPixel(x, y));
            const int d = std::max({std::abs((k >> 8) - (background >> 8)),
                                    std::abs((k >> 4 & 15) - (background >> 4 & 15)),
                                    std::abs((k & 15) - (background & 15))});
            differ += d >= 2 ? 1 : 0;
        }
    return float(differ) / float((x1 - x0) * (y1 - y0));
}

/// One road through the program: a script written step by step, run in the window once per
/// launch on the road's own data folder.
class Road {
public:
    explicit Road(std::string name) : name_(std::move(name)) {
        artifacts_ = fs::path(FC_E2E_ARTIFACTS) / name_;
        std::error_code ec;
        fs::remove_all(artifacts_, ec);
        fs::create_directories(artifacts_, ec);
    }

    std::string data() const { return dir_ / "data"; }
    /// A file the player keeps in the data folder, in place before the next launch.
    void DataFile(const std::string& name, const std::string& text) {
        std::error_code ec;
        fs::create_directories(data(), ec);
        dir_.Write("data/" + name, text);
    }

    void Dump(int frame) { Add({{"frame", frame}, {"dump", true}}); }
    void Event(int frame, const std::string& key, const json& value) {
        Add({{"frame", frame}, {key, value}});
    }
    /// A key held from `frame` for `frames` frames.
    void Key(int frame, const std::string& key, int frames = 1) {
        Add({{"frame", frame}, {"key", key}, {"down", true}});
        Add({{"frame", frame + frames}, {"key", key}, {"down", false}});
    }
    /// A left click at the centre of `target`'s rectangle at 640 x 360 (`at`, in pixels): down at
    /// `frame`, up a frame later. The frame before is dumped to check the aim.
    void Click(int frame, const Element& target, std::pair<double, double> at) {
        Dump(frame - 1);
        clicks_.push_back({frame, target, at});
        auto m = [&](int f, bool down) {
            Add({{"frame", f},
                 {"mouse",
                  {{"x", at.first / kW}, {"y", at.second / kH}, {"button", 0}, {"down", down}}}});
        };
        m(frame, true);
        m(frame + 1, false);
    }
    /// A touch of finger `id` at a point in pixels.
    void Touch(int frame, double x, double y, const std::string& phase, int id = 1) {
        Add({{"frame", frame},
             {"touch", {{"id", id}, {"x", x / kW}, {"y", y / kH}, {"phase", phase}}}});
    }
    /// A tap on `target` (checked like a click): down at `frame`, up a frame later.
    void Tap(int frame, const Element& target, std::pair<double, double> at) {
        Dump(frame - 1);
        clicks_.push_back({frame, target, at});
        Touch(frame, at.first, at.second, "began");
        Touch(frame + 1, at.first, at.second, "ended");
    }
    /// Fractions of the screen, as the layouts give a button's centre.
    void ClickAt(int frame, const Element& target, double fx, double fy) {
        Click(frame, target, {fx * kW, fy * kH});
    }
    /// A picture of the screen at `frame` (F12, as in the game), checked for `elements` at
    /// their places in that frame's dump, and for `check`, if given.
    void Shot(int frame, const std::string& name, std::vector<Element> elements,
              std::function<void(const Texture2D&, const json&)> check = nullptr) {
        Dump(frame);
        Add({{"frame", frame}, {"key", "F12"}, {"down", true}});
        Add({{"frame", frame + 1}, {"key", "F12"}, {"down", false}});
        shots_.push_back({frame, name, std::move(elements), std::move(check)});
    }

    /// Runs what was written since the last launch as one launch of the program in the window
    /// for `frames` frames; the dumps are kept by frame, the pictures checked and kept.
    void Launch(int frames, std::vector<std::string> extra = {"--autoplay"}) {
        ++launch_;
        std::vector<std::string> args = {
            "--frames",   std::to_string(frames),
            "--seed",     "7",
            "--screen",   std::to_string(kW) + "x" + std::to_string(kH),
            "--script",   dir_.Write("s.jsonl", script_),
            "--data-dir", data()};
        args.insert(args.end(), extra.begin(), extra.end());
        ProgramResult r = RunProgram(args);
        // The dumps and the log stay beside the pictures, for a look at a failed road.
        std::ofstream(artifacts_ / ("dumps-" + std::to_string(launch_) + ".jsonl")) << r.out;
        std::ofstream(artifacts_ / ("log-" + std::to_string(launch_) + ".txt")) << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        dumps_.clear();
        for (const std::string& line : r.lines()) {
            json d = json::parse(line);
            const int frame = d["frame"];
            dumps_[frame] = std::move(d);
        }
        CheckClicks();
        CheckShots();
        script_.clear();
        clicks_.clear();
        shots_.clear();
    }

    const json& At(int frame) const {
        auto it = dumps_.find(frame);
        static const json none = json::object();
        if (it == dumps_.end()) {
            ADD_FAILURE() << "no dump at frame " << frame;
            return none;
        }
        return it->second;
    }
    const std::map<int, json>& dumps() const { return dumps_; }

private:
    struct ClickAim {
        int frame;
        Element target;
        std::pair<double, double> at;
    };
    struct ShotPlan {
        int frame;
        std::string name;
        std::vector<Element> elements;
        std::function<void(const Texture2D&, const json&)> check;
    };

    void Add(const json& j) { script_ += Line(j); }

    void CheckClicks() {
        for (const ClickAim& c : clicks_) {
            const json rect = RectOf(At(c.frame - 1), c.target);
            if (rect.is_null()) {
                ADD_FAILURE() << name_ << ": no " << Describe(c.target) << " to click at frame "
                              << c.frame << " (" << At(c.frame - 1).value("scene", "?") << ")";
                continue;
            }
            const double x = c.at.first, y = c.at.second;
            const bool inside =
                x >= rect[0].get<double>() && x < rect[0].get<double>() + rect[2].get<double>() &&
                y >= rect[1].get<double>() && y < rect[1].get<double>() + rect[3].get<double>();
            EXPECT_TRUE(inside) << name_ << ": the click at frame " << c.frame << " (" << x << ", "
                                << y << ") misses " << Describe(c.target) << " at " << rect.dump();
        }
    }

    void CheckShots() {
        for (size_t i = 0; i < shots_.size(); ++i) {
            const ShotPlan& s = shots_[i];
            SCOPED_TRACE(name_ + ": screen " + s.name);
            const fs::path taken =
                fs::path(data()) / ("screenshot-" + std::to_string(s.frame) + ".png");
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%d-%02zu-", launch_, ++shotCount_);
            const fs::path kept = artifacts_ / (prefix + s.name + ".png");
            std::error_code ec;
            fs::rename(taken, kept, ec);
            if (ec) fs::copy_file(taken, kept, fs::copy_options::overwrite_existing, ec);
            std::string error;
            auto img = Texture2D::LoadPNG(kept.string(), &error);
            if (!img) {
                ADD_FAILURE() << "no picture at frame " << s.frame << ": " << error;
                continue;
            }
            EXPECT_EQ(img->width(), kW);
            EXPECT_EQ(img->height(), kH);
            const json& dump = At(s.frame);
            for (const Element& e : s.elements) {
                const json rect = RectOf(dump, e);
                if (rect.is_null()) {
                    ADD_FAILURE() << "frame " << s.frame << " (" << dump.value("scene", "?")
                                  << ") has no " << Describe(e);
                    continue;
                }
                // Texts cover a little of their layout box; buttons and panels most of theirs.
                const float least = e.kind == Element::Kind::Text ? 0.02f : 0.25f;
                EXPECT_GE(ForegroundShare(*img, rect), least)
                    << Describe(e) << " is not drawn at " << rect.dump() << " (" << kept << ")";
            }
            if (s.check) s.check(*img, dump);
        }
    }

    std::string name_;
    TempDir dir_;
    fs::path artifacts_;
    std::string script_;
    std::vector<ClickAim> clicks_;
    std::vector<ShotPlan> shots_;
    std::map<int, json> dumps_;
    int launch_ = 0;
    size_t shotCount_ = 0;
};

class RoadsE2eTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(x_.StartForChildren(error)) << error;
    }
    XvfbDisplay x_;
};

bool Gold(const Color& c) {
    return c.r > 0.8f && c.g > 0.45f && c.b < 0.35f;
}

/// The loading bar's middle row: gold from its left end as far as `least` of its length.
void BarFilled(const Texture2D& img, float least) {
    const int y = int((0.83f + 0.0225f) * kH), x0 = kW * 200 / 1280, x1 = kW * 1080 / 1280;
    int gold = 0;
    for (int x = x0; x < x1; ++x) gold += Gold(img.GetPixel(x, y)) ? 1 : 0;
    EXPECT_GE(float(gold) / float(x1 - x0), least) << "the loading bar's fill";
}

/// The pitch in the middle of a match picture: mostly grass.
void PitchShown(const Texture2D& img) {
    int grass = 0, n = 0;
    for (int y = kH / 6; y < kH * 5 / 8; y += 2)
        for (int x = kW / 4; x < kW * 3 / 4; x += 2, ++n) {
            const Color c = img.GetPixel(x, y);
            grass += c.g > 0.3f && c.g > c.r * 1.3f && c.g > c.b * 1.3f ? 1 : 0;
        }
    EXPECT_GT(float(grass) / float(n), 0.5f) << "the pitch fills the middle";
}

const Element kToggle = Ui(std::string(kPanel) + "用男孩女孩");
const Element kLobbyMenuButton = Ui(std::string(kPanel) + "主菜单");
const Element kEnterClassroom = Btn("UIManager", 4);
const Element kDoorButton = Ui("大厅/Canvas/开始比赛按钮");

/// From the start screen's Return (frame 130) to the start panel of the lobby, captured.
void StartScreenToLobby(Road& road) {
    road.Shot(125, "start", {Ui("StartCanvas/开始页面/开始游戏")});
    road.Key(130, "Return");
    road.Shot(225, "lobby", {kToggle, kEnterClassroom, kLobbyMenuButton});
}

/// The quick match from the classroom button (frame `f`): the walk to the door, the quick-match
/// panel, the teams and the options (with ball 1 and court 1 if asked). Returns the frame the
/// match options' 开始比赛 is clicked.
int ClassroomToMatchOptionsStart(Road& road, int f, bool chooseBallAndCourt) {
    road.Click(f, kEnterClassroom, {320, 316.8});
    road.Shot(f + 20, "classroom", {Ui("大厅/Canvas/课堂界面/返回")});
    // Right along the back of the room, then up the aisle to the door.
    road.Key(f + 30, "Right", 38);
    road.Key(f + 70, "Up", 72);
    road.Shot(f + 145, "door", {kDoorButton});
    road.Click(f + 150, kDoorButton, {544, 304.2});
    road.Shot(f + 165, "quick-match panel", {Btn("UIManager", 5)});
    road.Click(f + 170, Btn("UIManager", 5), {320, 208.8});
    road.Shot(f + 215, "teams",
              {Btn("TeamSelectMenu", 0), Btn("TeamSelectMenu", 1), Btn("TeamSelectMenu", 6),
               Btn("TeamSelectMenu", 7)});
    road.ClickAt(f + 220, Btn("TeamSelectMenu", 1), 0.88, 0.92);
    if (chooseBallAndCourt) {
        road.ClickAt(f + 260, Btn("MatchOptionMenu", 5), 0.5, 0.46);
        road.ClickAt(f + 290, Btn("MatchOptionMenu", 3), 0.78, 0.46);
    }
    road.Shot(f + 315, "match options",
              {Btn("MatchOptionMenu", 1), Btn("MatchOptionMenu", 2), Btn("MatchOptionMenu", 3),
               Btn("MatchOptionMenu", 5)});
    road.ClickAt(f + 320, Btn("MatchOptionMenu", 1), 0.5, 0.87);
    return f + 320;
}

TEST_F(RoadsE2eTest, QuickMatchFromTheStartScreenWithABoughtBallAndCourtBackToTheLobby) {
    Road road("quick-match");
    road.Event(1, "prefs", {{"PlayerAllCoin", 5000}});
    road.Event(1, "matchLength", 10);
    StartScreenToLobby(road);
    // The girl, her next colour (locked) and back to her first.
    road.Click(230, kToggle, {320, 268.2});
    road.Click(250, Btn("UIManager", 0), {556.8, 151.2});
    road.Click(280, Btn("UIManager", 1), {368, 151.2});
    road.Shot(300, "outfit", {kToggle, Btn("UIManager", 0), Btn("UIManager", 1)});
    // The store through the main menu: ball 1, then court 1.
    road.Click(310, kLobbyMenuButton, {67.2, 86.4});
    road.Shot(340, "main menu",
              {Btn("MainMenu", 2), Btn("MainMenu", 4), Btn("MainMenu", 12), Btn("MainMenu", 14)});
    road.ClickAt(345, Btn("MainMenu", 4), 0.36, 0.71);
    road.Shot(380, "store",
              {Btn("StoreMenu", 0), Btn("StoreMenu", 1), Btn("StoreMenu", 3), Btn("StoreMenu", 8)});
    road.ClickAt(385, Btn("StoreMenu", 3), 0.71, 0.58);
    road.ClickAt(410, Btn("StoreMenu", 1), 0.5, 0.9);
    road.ClickAt(440, Btn("StoreMenu", 5), 0.6, 0.1);
    road.ClickAt(465, Btn("StoreMenu", 3), 0.71, 0.58);
    road.ClickAt(490, Btn("StoreMenu", 1), 0.5, 0.9);
    road.Shot(515, "store bought", {Btn("StoreMenu", 1), Btn("StoreMenu", 8)});
    road.ClickAt(520, Btn("StoreMenu", 0), 0.9, 0.08);
    road.ClickAt(550, Btn("MainMenu", 14), 0.1, 0.93);
    const int start = ClassroomToMatchOptionsStart(road, 580, true);
    // The loading screen: the bar filling, then full; the splash, asked for a second later by
    // the advertising manager the menu scene started, is up for 3 s before the match follows.
    road.Shot(start + 14, "loading", {},
              [](const Texture2D& img, const json&) { BarFilled(img, 0.05f); });
    road.Shot(start + 50, "loading full", {},
              [](const Texture2D& img, const json&) { BarFilled(img, 0.97f); });
    road.Shot(start + 90, "splash", {Text("跳过"), Text("比赛即将开始")});
    constexpr int kPlay = 1300, kEnd = 1930, kBack = 2030;
    road.Shot(kPlay, "match", {Btn("InGameMenu", 0)},
              [](const Texture2D& img, const json&) { PitchShown(img); });
    road.Shot(kEnd, "result",
              {Btn("MatchEndMenu", 0), Btn("MatchEndMenu", 1), Btn("MatchEndMenu", 2)});
    road.ClickAt(kEnd + 30, Btn("MatchEndMenu", 0), 0.5, 0.84);
    road.Shot(kBack, "lobby after the match", {kEnterClassroom, kLobbyMenuButton});
    road.Launch(kBack + 2);

    EXPECT_EQ(road.At(300)["prefs"]["SelectBoyAndGril"], "女生");
    const json& bought = road.At(515);
    EXPECT_EQ(bought["store"]["BallsEnable"][1], true);
    EXPECT_EQ(bought["store"]["CourtsEnable"][1], true);
    const int balance = bought["coins"];
    EXPECT_LT(balance, 5000) << "the ball and the court were paid for";
    const json& options = road.At(start - 1);
    EXPECT_EQ(options["frontend"]["matchOption"]["BallNum"], 1);
    EXPECT_EQ(options["frontend"]["matchOption"]["CourtNum"], 1);
    EXPECT_EQ(road.At(start + 14)["scene"], "Loading");
    EXPECT_LT(road.At(start + 14)["loading"]["slider"].get<double>(), 1.0) << "still filling";
    EXPECT_EQ(road.At(start + 50)["loading"]["slider"], 1.0);
    EXPECT_EQ(road.At(start + 50)["loading"]["splashShown"], false);
    EXPECT_EQ(road.At(start + 90)["loading"]["splashShown"], true);
    EXPECT_EQ(road.At(start + 90)["ads"]["showing"], "splash");
    const json& play = road.At(kPlay);
    ASSERT_EQ(play["scene"], "Gameplay");
    EXPECT_EQ(play["match"]["GameState"], "Play") << "the bot took the kick-off";
    EXPECT_EQ(play["prefs"]["BallNum"], 1);
    EXPECT_EQ(play["prefs"]["CourtNum"], 1);
    const json& end = road.At(kEnd);
    EXPECT_EQ(end["match"]["GameState"], "End");
    const json& back = road.At(kBack);
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(back["lobby"]["state"], "开始页面");
    EXPECT_GT(back["coins"].get<int>(), balance) << "the match paid";
    EXPECT_EQ(back["prefs"]["PlayerAllCoin"], back["coins"]) << "and the balance was saved";
}

/// Team button `t` of the cup's team screens, at its layout place.
void ClickTeam(Road& road, int frame, int t, const std::string& menu) {
    road.ClickAt(frame, Btn(menu, 3 + t), double(t % 5 + 1) / 6.0, t < 5 ? 0.4 : 0.6);
}

/// A cup match from the match options' start (`start`): the bot plays, and the ball is put in
/// the computer's goal as soon as play runs, which decides the short match. Returns the frame
/// the result screen is captured at; its exit is pressed 30 frames later.
int CupMatch(Road& road, int start, const std::string& level) {
    const int play = start + 365;  // loading, the intro and the kick-off
    for (int f = play + 10; f < play + 60; f += 10)
        road.Event(f, "ball", {{"position", {-33, 0.5, 0}}, {"velocity", {0, 0, 0}}});
    road.Shot(play + 5, level, {Btn("InGameMenu", 0)},
              [](const Texture2D& img, const json&) { PitchShown(img); });
    const int end = play + 630;
    road.Shot(end, level + " result", {Btn("MatchEndMenu", 0), Btn("MatchEndMenu", 2)});
    road.ClickAt(end + 30, Btn("MatchEndMenu", 0), 0.5, 0.84);
    return end;
}

/// The lobby's 主菜单, the main menu's cup button and the cup entry's 继续杯赛, from `f`, to the
/// bracket (captured at f + 85).
void ContinueTheCup(Road& road, int f, const std::string& name) {
    road.Click(f, kLobbyMenuButton, {67.2, 86.4});
    road.ClickAt(f + 35, Btn("MainMenu", 0), 0.64, 0.56);
    road.ClickAt(f + 65, Btn("CupLoadMenu", 2), 0.5, 0.65);
    road.Shot(f + 85, name, {Btn("CupGraphMenu", 0), Btn("CupGraphMenu", 1)});
}

TEST_F(RoadsE2eTest, AnEightTeamCupUnlockedSetUpAndWonAcrossThreeLaunches) {
    Road road("cup");
    // Launch 1: unlock the cup, eight teams, the player's 3 against 0, 1, 2, 4, 5, 6, 7; the
    // quarter-final.
    road.Event(1, "matchLength", 3);
    StartScreenToLobby(road);
    road.Click(310, kLobbyMenuButton, {67.2, 86.4});
    road.Shot(340, "main menu", {Btn("MainMenu", 12)});
    road.ClickAt(345, Btn("MainMenu", 12), 0.64, 0.56);
    road.Shot(370, "cup unlocked", {Btn("MainMenu", 0)});
    road.ClickAt(375, Btn("MainMenu", 0), 0.64, 0.56);
    road.Shot(400, "cup entry", {Btn("CupLoadMenu", 1), Btn("CupLoadMenu", 2)});
    road.ClickAt(405, Btn("CupLoadMenu", 1), 0.5, 0.45);
    road.ClickAt(430, Btn("CupSettingsMenu", 1), 0.5, 0.45);
    road.Shot(450, "eight teams", {Btn("CupSettingsMenu", 1), Btn("CupSettingsMenu", 3)});
    road.ClickAt(455, Btn("CupSettingsMenu", 3), 0.5, 0.86);
    road.Shot(475, "player's team", {Btn("CupPlayerTeamMenu", 3), Btn("CupPlayerTeamMenu", 12)});
    ClickTeam(road, 480, 3, "CupPlayerTeamMenu");
    road.ClickAt(505, Btn("CupPlayerTeamMenu", 1), 0.5, 0.86);
    int f = 530;
    for (int t : {0, 1, 2, 4, 5, 6, 7}) ClickTeam(road, f, t, "CupTeamsMenu"), f += 25;
    road.Shot(f - 5, "rivals", {Btn("CupTeamsMenu", 1), Btn("CupTeamsMenu", 4)});
    road.ClickAt(f, Btn("CupTeamsMenu", 1), 0.5, 0.86);
    road.Shot(f + 25, "bracket drawn", {Btn("CupGraphMenu", 1)});
    road.ClickAt(f + 30, Btn("CupGraphMenu", 1), 0.5, 0.9);
    road.Shot(f + 65, "cup match options", {Btn("MatchOptionMenu", 1)});
    road.ClickAt(f + 70, Btn("MatchOptionMenu", 1), 0.5, 0.87);
    const int quarter = CupMatch(road, f + 70, "quarter-final");
    road.Shot(quarter + 60, "lobby after the quarter-final", {kLobbyMenuButton});
    road.Launch(quarter + 61);
    const json& drawn = road.At(f + 25)["cup"];
    EXPECT_EQ(drawn["teamNum"], 8);
    EXPECT_EQ(drawn["Teams"], json({3, 0, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(drawn["CupLevel"], 1);
    EXPECT_EQ(road.At(f + 65)["prefs"]["CupGameEnable"], 1);
    const json& first = road.At(quarter);
    EXPECT_EQ(first["match"]["IsCupGame"], true);
    EXPECT_GT(first["match"]["Team1"]["Score"], first["match"]["Team2"]["Score"]);
    EXPECT_EQ(first["prefs"]["PlayedCupMatch"], 1);
    int coins = road.At(quarter + 60)["coins"];

    // Launches 2 and 3: the cup continued from the saves, its bracket evaluated, the semi-final
    // and the final won; the final pays its bonus.
    for (int level = 2; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "launch " << level);
        const std::string name = level == 2 ? "semi-final" : "final";
        road.Event(1, "matchLength", 3);
        StartScreenToLobby(road);
        ContinueTheCup(road, 310, "bracket before the " + name);
        road.ClickAt(400, Btn("CupGraphMenu", 1), 0.5, 0.9);
        road.ClickAt(440, Btn("MatchOptionMenu", 1), 0.5, 0.87);
        const int end = CupMatch(road, 440, name);
        int last = end + 60;
        road.Shot(last, "lobby after the " + name, {kLobbyMenuButton});
        if (level == 3) {
            ContinueTheCup(road, last + 5, "bracket complete");
            last += 90;
        }
        road.Launch(last + 1);
        const json& bracket = road.At(395)["cup"];
        EXPECT_EQ(bracket["CupLevel"], level) << "the last launch's win, evaluated once";
        EXPECT_EQ(bracket["PlayedCupMatch"], 0);
        EXPECT_EQ(bracket["Eliminate"], false);
        ASSERT_TRUE(bracket["nextMatch"].is_array());
        EXPECT_EQ(bracket["nextMatch"][0], 3);
        const json& won = road.At(end);
        EXPECT_EQ(won["match"]["IsCupGame"], true);
        EXPECT_GT(won["match"]["Team1"]["Score"], won["match"]["Team2"]["Score"]);
        const int paid = road.At(end + 60)["coins"].get<int>() - coins;
        // A goal, the win and the cup win at least; the final 400 more.
        EXPECT_GE(paid, 2 * (20 + 50 + 100) + (level == 3 ? 400 : 0));
        coins += paid;
        if (level == 3) {
            const json& complete = road.At(last)["cup"];
            EXPECT_EQ(complete["CupGraph"]["4"], json::array({0})) << "the player's team won";
            EXPECT_EQ(complete["nextMatch"], nullptr);
        }
    }
}

// The lobby's own rewards panel: 作弊, the lightning video watched to its end and its message,
// back to the start panel, a quick match through the menus, the loading screen with its splash
// and the human side's first lightning shot.
TEST_F(RoadsE2eTest, ALightningVideoWatchedInTheLobbyThenTheNextMatchShootsLightning) {
    Road road("rewards");
    // The data folder's advertising settings shorten the video: it is still watched to its end.
    road.DataFile("ads.json", Line({{"local", {{"videoSeconds", 3}, {"skipAfter", 1}}}}));
    road.Event(1, "ads", {{"outcome", "complete"}});
    road.Event(1, "matchLength", 20);
    const std::string panel = "大厅/Canvas/作弊面板/";
    road.Shot(25, "lobby", {Ui("大厅/Canvas/快速比赛菜单/作弊"), kLobbyMenuButton});
    road.Click(30, Ui("大厅/Canvas/快速比赛菜单/作弊"), {576, 108});
    // The panel asks for a fresh video as it opens; it is ready half a second later.
    road.Shot(60, "rewards panel", {Ui(panel + "AddPowerLightning"), Ui(panel + "返回")});
    road.Click(65, Ui(panel + "AddPowerLightning"), {320, 127.4});
    road.Shot(125, "video", {Text("闪电球："), Text("了解更多")});
    road.Shot(255, "reward earned", {Ui("大厅/Canvas/信息提示/确定"), Text("成功获取奖励")});
    road.Click(260, Ui("大厅/Canvas/信息提示/确定"), {320, 206.6});
    road.Click(280, Ui(panel + "返回"), {320, 297});
    road.Click(300, kLobbyMenuButton, {67.2, 86.4});
    road.ClickAt(318, Btn("MainMenu", 2), 0.36, 0.56);
    road.ClickAt(358, Btn("TeamSelectMenu", 1), 0.88, 0.92);
    constexpr int kStart = 418;
    road.ClickAt(kStart, Btn("MatchOptionMenu", 1), 0.5, 0.87);
    road.Shot(kStart + 90, "splash", {Text("跳过"), Text("比赛即将开始")});
    road.Shot(kStart + 370, "kick-off", {Text("0-0"), Btn("InGameMenu", 0)});
    // Dumps through the match find the human's first shot and the effect it carries.
    constexpr int kLast = kStart + 1150;
    for (int f = kStart + 380; f <= kLast; f += 5) road.Dump(f);
    road.Launch(kLast + 1, {"--autoplay", "--scene", "MainMenu"});

    EXPECT_EQ(road.At(60)["lobby"]["state"], "作弊");
    EXPECT_EQ(road.At(60)["ads"]["rewardLoaded"], true);
    EXPECT_EQ(road.At(125)["ads"]["showing"], "reward");
    EXPECT_EQ(road.At(125)["ads"]["pendingReward"], "AddPowerLightning");
    EXPECT_EQ(road.At(255)["lobby"]["message"], "成功获取奖励！");
    EXPECT_EQ(road.At(255)["globals"]["AddPowerLightning"], true);
    EXPECT_EQ(road.At(kStart + 90)["scene"], "Loading");
    EXPECT_EQ(road.At(kStart + 90)["ads"]["showing"], "splash");
    int shot = 0;
    for (int f = kStart + 380; f <= kLast && !shot; f += 5) {
        const json& d = road.At(f);
        ASSERT_EQ(d["scene"], "Gameplay");
        EXPECT_EQ(d["globals"]["AddPowerLightning"], true) << "the reward outlives the loads";
        if (d["ball"]["effect"] == "lightning") shot = f;
    }
    EXPECT_GT(shot, 0) << "no lightning shot in the match";
}

/// One device's way of doing what the road without the mouse names as keys: `tap(frame, key)`
/// presses and releases a control so the game sees it at `frame`, `hold(frame, key, frames)` holds
/// a direction or the pass control.
struct Device {
    std::function<void(Road&, int, const std::string&)> tap;
    std::function<void(Road&, int, const std::string&, int)> hold;
};

/// The start screen to a kick-off and back to the lobby through the pause screen, with the
/// focus alone: no click anywhere. Names the controls as keys; `device` turns them into its own.
void RoadWithoutTheMouse(Road& road, const Device& device) {
    road.Shot(125, "start", {Ui("StartCanvas/开始页面/开始游戏")});
    device.tap(road, 130, "Return");
    road.Shot(225, "lobby", {kToggle, kEnterClassroom});
    // Up to the boy/girl toggle, press it, down to 进入课堂, press it.
    device.tap(road, 230, "Up");
    device.tap(road, 240, "Return");
    device.tap(road, 260, "Down");
    device.tap(road, 270, "Return");
    road.Shot(300, "classroom", {Ui("大厅/Canvas/课堂界面/返回")});
    device.hold(road, 340, "Right", 38);
    device.hold(road, 380, "Up", 72);
    road.Shot(455, "door", {kDoorButton});
    device.tap(road, 460, "Return");  // the start button has the focus
    road.Shot(485, "quick-match panel", {Btn("UIManager", 5)});
    device.tap(road, 490, "Return");
    road.Shot(535, "teams", {Btn("TeamSelectMenu", 1)});
    device.tap(road, 540, "Return");
    road.Shot(585, "match options", {Btn("MatchOptionMenu", 1)});
    device.tap(road, 590, "Return");
    device.tap(road, 900, "Skip");  // the intro
    road.Shot(950, "kick-off", {Text("0-0"), Btn("InGameMenu", 0)});
    device.hold(road, 960, "Z", 3);
    road.Shot(1005, "play", {Btn("InGameMenu", 0)},
              [](const Texture2D& img, const json&) { PitchShown(img); });
    device.tap(road, 1010, "Escape");
    road.Shot(1035, "pause", {Btn("PauseMenu", 0), Btn("PauseMenu", 1)});
    device.tap(road, 1040, "Down");
    device.tap(road, 1050, "Return");
    road.Shot(1110, "lobby after the match", {kEnterClassroom, kLobbyMenuButton});
}

void ExpectTheRoadWithoutTheMouse(const Road& road) {
    EXPECT_EQ(road.At(225)["scene"], "MainMenu");
    EXPECT_EQ(road.At(300)["lobby"]["state"], "课堂");
    EXPECT_EQ(road.At(300)["prefs"]["SelectBoyAndGril"], "女生");
    EXPECT_EQ(road.At(455)["lobby"]["startButton"], true);
    EXPECT_EQ(road.At(535)["frontend"]["menus"], json::array({1}));
    EXPECT_EQ(road.At(585)["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(road.At(950)["match"]["GameState"], "ReadyToStart");
    EXPECT_EQ(road.At(1005)["match"]["GameState"], "Play");
    EXPECT_EQ(road.At(1035)["match"]["Pause"], true);
    EXPECT_EQ(road.At(1110)["scene"], "MainMenu");
    EXPECT_EQ(road.At(1110)["lobby"]["state"], "开始页面");
}

TEST_F(RoadsE2eTest, TheRoadWithTheKeyboardAlone) {
    Road road("keyboard");
    Device keys;
    keys.tap = [](Road& r, int f, const std::string& k) { r.Key(f, k == "Skip" ? "Return" : k); };
    keys.hold = [](Road& r, int f, const std::string& k, int n) { r.Key(f, k, n); };
    RoadWithoutTheMouse(road, keys);
    road.Launch(1111, {});
    ExpectTheRoadWithoutTheMouse(road);
}

// SDL's virtual game controller (SDL 2.0.14 and later; Debian's is 2.26): the presses travel
// SDL's device and controller events into the game, a frame after their script line.
TEST_F(RoadsE2eTest, TheRoadWithAGamepadAlone) {
    Road road("gamepad");
    Device pad;
    // A, the D-pad, Back (confirm in the match's intro), Start (pause); the stick walks.
    pad.tap = [](Road& r, int f, const std::string& k) {
        const std::string button = k == "Return"   ? "a"
                                   : k == "Skip"   ? "back"
                                   : k == "Escape" ? "start"
                                   : k == "Up"     ? "dpup"
                                   : k == "Down"   ? "dpdown"
                                                   : "a";
        r.Event(f - 1, "virtualPad", {{"button", button}, {"down", true}});
        r.Event(f, "virtualPad", {{"button", button}, {"down", false}});
    };
    pad.hold = [](Road& r, int f, const std::string& k, int n) {
        if (k == "Z") {
            r.Event(f - 1, "virtualPad", {{"button", "a"}, {"down", true}});
            r.Event(f - 1 + n, "virtualPad", {{"button", "a"}, {"down", false}});
            return;
        }
        const bool x = k == "Right" || k == "Left";
        const double v = k == "Right" || k == "Down" ? 1.0 : -1.0;  // SDL's y points down
        r.Event(f - 1, "virtualPad", {{"axis", x ? "leftx" : "lefty"}, {"value", v}});
        r.Event(f - 1 + n, "virtualPad", {{"axis", x ? "leftx" : "lefty"}, {"value", 0}});
    };
    road.Event(2, "virtualPad", {{"axis", "leftx"}, {"value", 0}});  // plugged in before the road
    RoadWithoutTheMouse(road, pad);
    road.Launch(1111, {});
    ExpectTheRoadWithoutTheMouse(road);
}

// The phone's controls on the desktop (--platform android): taps on every button, the classroom
// walked with the on-screen joystick, the intro skipped and the kick-off taken by touch, the
// match left through its pause button.
TEST_F(RoadsE2eTest, TheRoadWithTouchesOnThePhonesControls) {
    Road road("touch");
    road.Shot(125, "start", {Ui("StartCanvas/开始页面/开始游戏")});
    road.Tap(130, Ui("StartCanvas/开始页面/开始游戏"), {320, 255});
    road.Shot(225, "lobby", {kToggle, kEnterClassroom});
    road.Tap(270, kEnterClassroom, {320, 316.8});
    road.Shot(300, "classroom", {Ui("大厅/Canvas/课堂界面/返回")});
    // The joystick rests at the middle of the screen's lower-left quarter; 36 px is full tilt.
    road.Touch(339, 160, 261, "began");
    road.Touch(340, 200, 261, "moved");
    road.Touch(378, 160, 221, "moved");
    road.Shot(400, "walking", {Ui("大厅/Canvas/课堂界面/返回")});
    road.Touch(452, 160, 221, "ended");
    road.Shot(455, "door", {kDoorButton});
    road.Tap(460, kDoorButton, {544, 304.2});
    road.Tap(490, Btn("UIManager", 5), {320, 208.8});
    road.Shot(535, "teams", {Btn("TeamSelectMenu", 1)});
    road.Tap(540, Btn("TeamSelectMenu", 1), {0.88 * kW, 0.92 * kH});
    road.Shot(585, "match options", {Btn("MatchOptionMenu", 1)});
    road.Tap(590, Btn("MatchOptionMenu", 1), {0.5 * kW, 0.87 * kH});
    road.Touch(900, 320, 180, "began");  // a touch anywhere skips the intro
    road.Touch(901, 320, 180, "ended");
    road.Shot(950, "kick-off",
              {Text("0-0"), Text("传球"), Text("点 传球 开球"), Btn("InGameMenu", 0)});
    road.Touch(960, 477, 300, "began");  // the pass button takes the kick-off
    road.Touch(963, 477, 300, "ended");
    road.Shot(1005, "play", {Btn("InGameMenu", 0)});
    road.Tap(1010, Btn("InGameMenu", 0), {614.4, 27});
    road.Shot(1035, "pause", {Btn("PauseMenu", 0), Btn("PauseMenu", 1)});
    road.Tap(1050, Btn("PauseMenu", 1), {0.5 * kW, 0.82 * kH});
    road.Shot(1110, "lobby after the match", {kEnterClassroom, kLobbyMenuButton});
    road.Launch(1111, {"--platform", "android"});
    EXPECT_EQ(road.At(300)["lobby"]["state"], "课堂");
    EXPECT_EQ(road.At(455)["lobby"]["startButton"], true) << "the joystick walked to the door";
    EXPECT_EQ(road.At(585)["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(road.At(950)["match"]["GameState"], "ReadyToStart");
    EXPECT_EQ(road.At(1005)["match"]["GameState"], "Play");
    EXPECT_EQ(road.At(1035)["match"]["Pause"], true);
    EXPECT_EQ(road.At(1110)["lobby"]["state"], "开始页面");
}

}  // namespace
