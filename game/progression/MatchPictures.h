#pragma once
// The pictures a match's screens can ask for later, decoded while the loading curtain is
// closed: the flags, portraits and ladder icons of the tournament's matches and its trophy, and
// the ladder and trophy of the tournament after it (a bonus stage ends by setting the ladder up
// for that one: decoded there, mid-match, its four flags took a whole frame).
class TournamentConfig;

namespace MatchPictures {
// Keeps them until the next call, so that a picture the texture cache had no room for is not
// decoded again when a screen asks.
void Preload(const TournamentConfig* current, const TournamentConfig* next);
}  // namespace MatchPictures
