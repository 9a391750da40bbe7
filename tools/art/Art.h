#pragma once
// The list of every generated texture: its resource path, size, what the check expects of it,
// and the recipe that paints it. Recipes live in one file per family.
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

enum class Expect {
    Varied,       ///< must not be a single colour
    Uniform,      ///< a single colour on purpose (white, fade)
    ClearCorners  ///< varied, and the four corner pixels fully transparent (logos, icons)
};

struct Asset {
    std::string path;  ///< resource path without extension, e.g. "Textures/Balls/ball0"
    int width = 0;     ///< pixels, a power of two
    int height = 0;    ///< pixels, a power of two
    Expect expect = Expect::Varied;
    std::function<Canvas()> make;
};

/// Every texture, in the order the generator writes them.
std::vector<Asset> Catalogue();

// Families, each appending its assets.
void AddCharacters(std::vector<Asset>& out);
void AddCourts(std::vector<Asset>& out);
void AddBalls(std::vector<Asset>& out);
void AddTeams(std::vector<Asset>& out);
void AddEffects(std::vector<Asset>& out);
void AddInterface(std::vector<Asset>& out);
void AddStore(std::vector<Asset>& out);
void AddLobby(std::vector<Asset>& out);

/// The team colours shared with the team catalogue (content/teams.json).
struct TeamStyle {
    const char* name;    ///< suggested Chinese team name
    const char* emblem;  ///< what the logo shows
    uint32_t primary;    ///< kit and badge colour, 0xRRGGBB
    uint32_t secondary;  ///< trim colour
    uint32_t accent;     ///< detail colour
};
const std::vector<TeamStyle>& Teams();

// Shared between families: the store pictures are made from the ball and court textures.
Canvas BallTexture(int index);   // 512 x 256 equirectangular
Canvas CourtTexture(int index);  // 1024 x 512, u along the pitch length
constexpr int kBallCount = 7;
constexpr int kCourtCount = 6;

/// Paints emblem `team` centred on `c` within radius `r` (used by logos, flags and HUD marks).
void DrawEmblem(Canvas& cv, int team, Vec2 c, float r);

}  // namespace art
