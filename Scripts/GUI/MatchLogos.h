// MatchLogos: the badges of the two sides of the match, for the pause and result screens.
#pragma once

class Texture2D;
class TeamControl;

namespace MatchLogos {
/// LogoImage of the team record `team` plays as (its TeamNumber); null without a team, a
/// creator or such a record.
Texture2D* Of(const TeamControl* team);
/// The human side's badge (GameControl's Team1).
Texture2D* Human();
/// The computer side's badge (GameControl's Team2).
Texture2D* Computer();
}  // namespace MatchLogos
