// artgen: paints the game's textures from recipes and writes them as PNG files.
//
//   artgen OUTDIR                      write every texture under OUTDIR
//   artgen --check DIR                 verify the files a previous run wrote
//   artgen --contact-sheet FILE [DIR]  tile every texture into one PNG (and write DIR too)
//   --only TEXT                        limit a run to paths containing TEXT (iterating on art)
//   --timings                          print how long each texture took
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Art.h"
#include "Png.h"
#include "StrokeFont.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

constexpr const char* kManifest = "Textures/artgen.txt";

// Returns the exit code for a bad command line, 2, so main can return it directly; failed runs
// exit with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: artgen --teams TEAMS.json OUTDIR\n"
                 "       artgen --teams TEAMS.json --check DIR\n"
                 "       artgen --teams TEAMS.json --contact-sheet FILE [OUTDIR]\n"
                 "       (any form) --only TEXT, --timings\n"
                 "TEAMS.json is the team catalogue (content/teams.json): logos and flags are\n"
                 "painted in each team's kit colour under the paths it names.\n");
    return 2;
}

bool IsPowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit, so only a power of two leaves 0: 64 & 63 is 0, but 48
    // & 47 is 32. The v > 0 test is needed because 0 would pass too.
    return v > 0 && (v & (v - 1)) == 0;
}

// Renders every asset, checks it against its declared size and writes it when `outDir` is set.
bool Generate(const std::vector<Asset>& assets, const std::string& outDir, bool writeManifest,
              bool timings, std::vector<Canvas>* keep) {
    // Stays false after the first failure, but the loop goes on, so one run reports every asset
    // that fails.
    bool ok = true;
    std::string manifest;
    for (const Asset& a : assets) {
        auto t0 = std::chrono::steady_clock::now();
        Canvas c = a.make();
        auto t1 = std::chrono::steady_clock::now();
        if (c.Width() != a.width || c.Height() != a.height) {
            std::fprintf(stderr, "artgen: %s painted %dx%d, declared %dx%d\n", a.path.c_str(),
                         c.Width(), c.Height(), a.width, a.height);
            ok = false;
            continue;
        }
        if (!outDir.empty()) {
            fs::path file = fs::path(outDir) / (a.path + ".png");
            // The error code only keeps create_directories from throwing; if the folder could not
            // be made, the failed write below is what gets reported.
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            std::string err;
            if (!WritePng(file.string(), c.Width(), c.Height(), c.ToRGBA8(), &err)) {
                std::fprintf(stderr, "artgen: %s\n", err.c_str());
                ok = false;
                continue;
            }
            // One line per written file, such as "Textures/Logos/logo3 256 256".
            manifest +=
                a.path + " " + std::to_string(a.width) + " " + std::to_string(a.height) + "\n";
        }
        if (timings) {
            // The png time covers everything after painting, including creating folders, and is
            // close to zero when nothing is written.
            auto t2 = std::chrono::steady_clock::now();
            std::printf("%-36s paint %6.1f ms  png %6.1f ms\n", a.path.c_str(),
                        std::chrono::duration<double, std::milli>(t1 - t0).count(),
                        std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        // Failed assets skip this line, so keep matches assets index by index only when the
        // function returns true.
        if (keep) keep->push_back(std::move(c));
    }
    // Written only after a complete and successful run, so a partial list never replaces a full
    // one. The stream does not create folders, so Textures has to exist from the images written
    // before.
    if (ok && writeManifest && !outDir.empty()) {
        std::ofstream(fs::path(outDir) / kManifest) << manifest;
    }
    return ok;
}

// Verifies every listed file: present, decodable, the declared size, not blank, and for
// badges and icons, transparent in the corners.
bool Check(const std::vector<Asset>& assets, const std::string& dir) {
    int bad = 0;
    for (const Asset& a : assets) {
        std::string file = (fs::path(dir) / (a.path + ".png")).string();
        bool failed = false;
        // Counts files, not messages: a file that fails two checks prints both lines but adds one
        // to bad.
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "FAIL %s: %s\n", a.path.c_str(), why.c_str());
            if (!failed) ++bad;
            failed = true;
        };
        // Textures go to the GPU in powers of two; the desktop's icons are never drawn by the
        // game and come in the sizes desktops ask for (48 among them).
        const bool icon = a.path.rfind("Icons/", 0) == 0;
        // Tests the size the recipe declares, before the file is opened, so a wrong declaration is
        // reported even if nothing was written.
        if (!icon && (!IsPowerOfTwo(a.width) || !IsPowerOfTwo(a.height))) {
            fail("declared size is not a power of two");
            continue;
        }
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        std::string err;
        if (!fs::exists(file)) {
            fail("missing " + file);
            continue;
        }
        if (!ReadPng(file, &w, &h, &px, &err)) {
            fail(err);
            continue;
        }
        if (w != a.width || h != a.height) {
            fail("size " + std::to_string(w) + "x" + std::to_string(h) + ", expected " +
                 std::to_string(a.width) + "x" + std::to_string(a.height));
            continue;
        }
        // Used as a flag: the scan compares each RGBA pixel with the first and stops at the first
        // difference.
        size_t distinct = 0;
        for (size_t i = 4; i < px.size() && distinct == 0; i += 4)
            if (std::memcmp(&px[i], &px[0], 4) != 0) distinct = 1;
        if (a.expect == Expect::Uniform && distinct) fail("expected a single colour");
        if (a.expect != Expect::Uniform && !distinct) fail("a single colour");
        if (a.expect == Expect::ClearCorners) {
            // Alpha is the fourth byte of a pixel: for the top right corner of a 256 px wide image
            // that is index 255 * 4 + 3 = 1023. One opaque corner is enough, so the loop stops
            // after the first message.
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
                if (px[(size_t(y) * w + x) * 4 + 3] != 0) {
                    fail("corner (" + std::to_string(x) + "," + std::to_string(y) +
                         ") is not transparent");
                    break;
                }
        }
    }
    std::printf("artgen --check: %zu files, %d failed\n", assets.size(), bad);
    // An empty list passes, for instance when --only matches nothing.
    return bad == 0;
}

// One sheet with every texture scaled into a cell over a checkerboard, labelled with its path.
Canvas ContactSheet(const std::vector<Asset>& assets, const std::vector<Canvas>& images) {
    const int cell = 200, label = 22, cols = 8;
    // Rounds up, so 9 images take 2 rows.
    int rows = int((images.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * (cell + label), Hex(0x3A3F4B));
    for (size_t i = 0; i < images.size(); ++i) {
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        const Canvas& img = images[i];
        // Fits the image into 188 x 188 and keeps its proportions; small images are enlarged. A
        // 256 x 128 flag gets k = 0.734 and becomes 188 x 94, placed 6 px from the left and 53 px
        // from the top of its cell.
        float k = std::min(float(cell - 12) / img.Width(), float(cell - 12) / img.Height());
        int w = std::max(1, int(img.Width() * k)), h = std::max(1, int(img.Height() * k));
        int ox = cx + (cell - w) / 2, oy = cy + (cell - h) / 2;
        // The checkerboard goes under the image first, so transparent areas show up as squares.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.At(ox + x, oy + y) = ((x / 8 + y / 8) % 2) ? Hex(0x9AA0A8) : Hex(0xC8CDD3);
        sheet.Composite(img.Resized(w, h), ox, oy);
        // Drops the first folder: "Textures/Logos/logo3" becomes "Logos/logo3". Without a slash,
        // npos + 1 wraps to 0 and the whole path stays. images[i] must belong to assets[i].
        std::string name = assets[i].path.substr(assets[i].path.find('/') + 1);
        // Shrinks in half-pixel steps until the label fits in 192 px, but not below 5, so a very
        // long name can still be wider than its cell.
        float cap = 9;
        while (TextWidth(name, cap) > cell - 8 && cap > 5) cap -= 0.5f;
        TextLayout t = LayoutCentred(name, {cx + cell * 0.5f, cy + cell + label * 0.4f}, cap);
        // The bounds leave out the stroke width, so the box grows by 2 px. That just holds an
        // underscore at cap height 9: it lies 1.2 px below the box, plus 0.8 px of half width.
        Fill(
            sheet, {t.bounds.x0 - 2, t.bounds.y0 - 2, t.bounds.x1 + 2, t.bounds.y1 + 2},
            [&](Vec2 p) { return SdText(t, p, 0.8f); }, Solid{Hex(0xF2F4F7)});
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, checkDir, sheetFile, only, teamsFile;
    bool timings = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails this test, falls through the whole chain and ends
        // in Usage, as does a second plain argument.
        if (a == "--check" && i + 1 < argc)
            checkDir = argv[++i];
        else if (a == "--contact-sheet" && i + 1 < argc)
            sheetFile = argv[++i];
        else if (a == "--teams" && i + 1 < argc)
            teamsFile = argv[++i];
        else if (a == "--timings")
            timings = true;
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (!a.empty() && a[0] != '-' && outDir.empty())
            outDir = a;
        else
            return Usage();
    }
    if (outDir.empty() && checkDir.empty() && sheetFile.empty()) return Usage();
    // Needed for --check as well, since the logos and flags to look for come from the team list.
    if (teamsFile.empty()) return Usage();
    std::vector<CatalogueTeam> teams;
    std::string error;
    if (!LoadCatalogueTeams(teamsFile, teams, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    // Must come before Catalogue() below, because AddTeams only sees the teams stored by the time
    // it runs.
    SetCatalogueTeams(std::move(teams));

    std::vector<Asset> assets;
    // The path is tested before the asset is moved out, as a moved-from path could no longer be
    // searched.
    for (Asset& a : Catalogue())
        if (only.empty() || a.path.find(only) != std::string::npos) assets.push_back(std::move(a));

    // Checking wins over the other modes: nothing is painted or written, even if an output folder
    // or a sheet was also given.
    if (!checkDir.empty()) return Check(assets, checkDir) ? 0 : 1;

    auto t0 = std::chrono::steady_clock::now();
    std::vector<Canvas> images;
    // A run limited by --only writes no manifest. The canvases are kept in memory only when a
    // sheet will be made from them.
    bool ok =
        Generate(assets, outDir, only.empty(), timings, sheetFile.empty() ? nullptr : &images);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu textures in %.2f s\n", assets.size(), secs);
    // Without ok, images could be shorter than assets and the labels would land under the wrong
    // pictures.
    if (!sheetFile.empty() && ok) {
        Canvas sheet = ContactSheet(assets, images);
        std::string err;
        if (!WritePng(sheetFile, sheet.Width(), sheet.Height(), sheet.ToRGBA8(), &err)) {
            std::fprintf(stderr, "artgen: %s\n", err.c_str());
            return 1;
        }
    }
    return ok ? 0 : 1;
}
