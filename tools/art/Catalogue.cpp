/*
 * Turns a JSON team list into CatalogueTeam records and, separately, gathers the assets to draw
 * into one list. The loader reports failure by its return value and an error text, and checks a
 * record in full before storing it. Catalogue hands one vector through the Add functions in turn
 * and returns it.
 */
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Art.h"

namespace art {

bool LoadCatalogueTeams(const std::string& file, std::vector<CatalogueTeam>& out,
                        std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the team catalogue " + file;
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("teams") || !j["teams"].is_array()) {
        error = file + " has no \"teams\" list";
        return false;
    }
    // A file that fails the checks above leaves the caller's list untouched, while a bad team
    // leaves the ones before it.
    out.clear();
    for (const nlohmann::json& t : j["teams"]) {
        CatalogueTeam team;
        unsigned kit = 0;
        // value() throws on a non-object, so is_object goes first; a missing key gives null, which
        // is_string rejects.
        if (!t.is_object() || !t.value("name", nlohmann::json()).is_string() ||
            !t.value("kit", nlohmann::json()).is_string() ||
            std::sscanf(t["kit"].get<std::string>().c_str(), "#%6x", &kit) != 1 ||
            !t.value("logo", nlohmann::json()).is_string() ||
            !t.value("flag", nlohmann::json()).is_string()) {
            error = file + ": team " + std::to_string(out.size()) +
                    " needs a name, a kit \"#RRGGBB\", a logo and a flag";
            return false;
        }
        team.name = t["name"].get<std::string>();
        team.kit = kit;
        team.logo = t["logo"].get<std::string>();
        team.flag = t["flag"].get<std::string>();
        out.push_back(std::move(team));
    }
    return true;
}

std::vector<Asset> Catalogue() {
    std::vector<Asset> out;
    AddCharacters(out);
    AddCourts(out);
    AddBalls(out);
    AddTeams(out);
    AddEffects(out);
    AddInterface(out);
    AddStore(out);
    AddAds(out);
    AddFrontEnd(out);
    AddLobby(out);
    AddCup(out);
    AddLoading(out);
    return out;
}

}  // namespace art
