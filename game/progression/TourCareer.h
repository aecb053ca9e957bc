#pragma once
// The few calls through which the tour screens read and move the career position: where it
// stands, and the match picked to be played next. Everything else of the career stays with the
// level flow.
class MatchConfig;
class MenuManager;
class TournamentConfig;

namespace TourCareer {

// The tournament the career is in (-1 before any), by id.
int CurrentTournamentId();
const MatchConfig* CurrentMatch();
// Whether a tournament, or a match, may be opened or played.
bool IsOpen(const TournamentConfig& tournament);
bool IsOpen(const MatchConfig& match);
// Makes `match` current (shown on the menu when there is one) and loads its court.
void Play(MatchConfig& match, MenuManager* menu);

}  // namespace TourCareer
