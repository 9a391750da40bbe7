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
    int width = 0;     ///< pixels, a power of two (the desktop icons excepted)
    int height = 0;    ///< pixels, a power of two (the desktop icons excepted)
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
void AddAds(std::vector<Asset>& out);
void AddFrontEnd(std::vector<Asset>& out);
void AddLobby(std::vector<Asset>& out);
void AddCup(std::vector<Asset>& out);
void AddLoading(std::vector<Asset>& out);

/// A team as the team catalogue (content/teams.json) gives it; its logo and flag are painted in
/// its kit colour under the paths it names.
struct CatalogueTeam {
    std::string name;
    uint32_t kit = 0;  ///< 0xRRGGBB
    std::string logo;  ///< resource path, e.g. "Textures/Logos/logo3"
    std::string flag;  ///< resource path, e.g. "Textures/Flags/flag3"
};
/// Reads the catalogue's teams; false with a message in `error` when the file cannot be used.
bool LoadCatalogueTeams(const std::string& file, std::vector<CatalogueTeam>& out,
                        std::string& error);
/// The teams the team family paints (set by main before Catalogue()).
void SetCatalogueTeams(std::vector<CatalogueTeam> teams);

// Shared between families: the store pictures are made from the ball and court textures.
Canvas BallTexture(int index);   // 512 x 256 equirectangular
Canvas CourtTexture(int index);  // 1024 x 512, u along the pitch length
constexpr int kBallCount = 7;
constexpr int kCourtCount = 6;

/// The 128 x 128 lock and tick marks of the interface, for the store's picture marks.
Canvas LockIcon();
Canvas CheckedIcon();

/// Paints emblem `team` centred on `c` within radius `r` (used by logos, flags and HUD marks).
void DrawEmblem(Canvas& cv, int team, Vec2 c, float r);

}  // namespace art
