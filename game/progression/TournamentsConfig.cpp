/*
 * Builds the whole career from its data and keeps the saved position in it. FromReader works in
 * two passes: the first reads the tournaments with their matches and opponents and checks ids and
 * numbers, the second turns the numbers named as followers into pointers, since a match can name
 * one that is read later. Broken data ends in a throw through Fail, so a list is returned complete
 * or not at all. After loading, CheckUnlocked brings back the saved flags, while SetTournamentID
 * and CheckLastClearedMatch work on the two stored position values.
 */
#include "game/progression/TournamentsConfig.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/CharacterConfig.h"
#include "game/persistence/SaveKeys.h"

namespace {

using Prefs = engine::PreferenceStore;

std::string Where(int tournament, int match) { return fmt::format("tournament {}, match {}: ", tournament, match); }

// A match whose followers are still only numbers. The reader is kept beside it so that a number
// that leads nowhere can be reported at its own entry.
struct PendingLinks {
  MatchConfig* match;
  engine::DataReader reader;
  std::vector<int> next;
};

// Reads and checks the match at place `index`; `made` takes shared ownership of its opponent,
// because the match itself stores only a raw pointer. The checks rely on Fail throwing: nothing
// after a failed one runs, so `*type` is read only when the parse gave a value.
MatchConfig ReadMatch(const engine::DataReader& r, int tournamentId, int index,
                      const TournamentsConfig::OpponentFactory& opponents,
                      std::vector<std::shared_ptr<CharacterConfig>>& made) {
  MatchConfig m;
  const std::string at = Where(tournamentId, index);
  m.isTutorial = r.Bool("isTutorial", false);
  m.matchId = r.Int("matchId");
  m.tourneyId = r.Int("tourneyId");
  m.matchNumber = r.Int("matchNumber");
  // Places 0 to 3 double as match ids, which CheckLastClearedMatch relies on when it passes a
  // place to UnlockMatch. From place 4 on, a different id is accepted.
  if (index < 4 && m.matchId != index)
    r.Fail("matchId", at + fmt::format("the first four matches must have matchId 0 to 3 in order; found {}", m.matchId));
  if (m.tourneyId != tournamentId)
    r.Fail("tourneyId", at + fmt::format("must equal its tournament's id {}; found {}", tournamentId, m.tourneyId));
  if (m.matchNumber < 0) r.Fail("matchNumber", at + "must not be negative");
  auto type = ParseMatchType(r.String("type"));
  if (!type) r.Fail("type", at + "expected Normal, Champion or Bonus, found \"" + r.String("type") + "\"");
  m.type = *type;
  m.matchType = r.String("matchType");
  m.parent = r.Bool("parent", false);
  m.unlockedByDefault = r.Bool("unlockedByDefault", false);
  // The designed starting state; saved states are applied later, by LoadMatches.
  m.unlocked = m.unlockedByDefault;
  m.cleared = false;
  m.icon = r.String("icon", "");
  m.defeatedIcon = r.String("defeatedIcon", "");
  m.opacityIcon = r.String("opacityIcon", "");
  engine::DataReader opponent = r.Object("opponent");
  m.opponentId = opponent.String("id");
  if (opponents) {
    // The factory sees the match with its ids, type and icons already read, but with
    // characterConfig not yet set.
    std::shared_ptr<CharacterConfig> c = opponents(opponent, m);
    if (!c) opponent.Fail("id", at + "names no character of the roster: \"" + m.opponentId + "\"");
    m.characterConfig = c.get();
    // The ladder's pictures are the opponent's flag unless the match names its own.
    for (std::string* icon : {&m.icon, &m.defeatedIcon, &m.opacityIcon})
      if (icon->empty()) *icon = c->flag;
    made.push_back(std::move(c));
  }
  return m;
}

}  // namespace

void TournamentsConfig::CheckUnlocked() {
  for (TournamentConfig* t : tournaments) {
    t->LoadClear();
    t->LoadUnlock();
    t->LoadMatches();
  }
}

// Raises the saved tournament but does not lower it: with 2 stored, a call with 1 leaves the store
// alone and sets currentTournament to 2, while a call with 3 stores 3. With nothing stored the
// value counts as 0, so id 0 writes nothing.
void TournamentsConfig::SetTournamentID(int id) {
  currentTournament = Prefs::GetInt(SaveKeys::kCurrentTournamentID, 0);
  if (currentTournament < id) {
    currentTournament = id;
    Prefs::SetInt(SaveKeys::kCurrentTournamentID, id);
  }
}

// Refreshes both position fields from the store, then looks for the match whose number equals
// lastUnlocked, which is 0 when nothing is stored. On a hit `character` becomes that match's
// opponent; without one it keeps its earlier value.
MatchConfig* TournamentsConfig::CheckLastClearedMatch() {
  lastUnlocked = Prefs::GetInt(SaveKeys::kLastUnlockedMatch, 0);
  currentTournament = Prefs::GetInt(SaveKeys::kCurrentTournamentID, 0);
  engine::Console::Log("----- CheckLastClearedMatch: lastUnlocked: " + std::to_string(lastUnlocked));
  engine::Console::Log("----- CheckLastClearedMatch: currentTournament: " + std::to_string(currentTournament));
  MatchConfig* found = nullptr;
  for (TournamentConfig* t : tournaments) {
    // The search covers the first four places of a tournament, where place and matchId are the
    // same, so `i` can serve as the id for UnlockMatch. The loop does not stop at a hit; numbers
    // are unique over the career, so a second one cannot follow.
    const int stages = std::min<int>(4, static_cast<int>(t->matches.size()));
    for (int i = 0; i < stages; ++i) {
      MatchConfig& m = t->matches[static_cast<size_t>(i)];
      if (m.matchNumber != lastUnlocked) continue;
      found = &m;
      character = m.characterConfig;
      t->UnlockMatch(i);
      engine::Console::Log("----- CheckLastClearedMatch: lastUnlocked == tournament.matches[i].matchNumber: " +
                           (character ? character->name() : m.opponentId));
    }
  }
  if (!found)
    engine::Console::Warning(fmt::format("CheckLastClearedMatch: no match of the career has the saved number {}; the "
                                         "position stays where it was",
                                         lastUnlocked));
  return found;
}

// The result points into the tournament's own vector, so it holds for as long as this list lives
// and that vector is not resized.
MatchConfig* TournamentsConfig::FindMatchByNumber(int matchNumber) const {
  for (TournamentConfig* t : tournaments)
    for (MatchConfig& m : t->matches)
      if (m.matchNumber == matchNumber) return &m;
  return nullptr;
}

// The id works as an index because FromReader demands that it equal the tournament's place; an id
// out of range gives null.
TournamentConfig* TournamentsConfig::Tournament(int tournamentId) const {
  if (tournamentId < 0 || tournamentId >= static_cast<int>(tournaments.size())) return nullptr;
  return tournaments[static_cast<size_t>(tournamentId)];
}

std::unique_ptr<TournamentsConfig> TournamentsConfig::FromReader(const engine::DataReader& root,
                                                                 const OpponentFactory& opponents) {
  auto list = std::make_unique<TournamentsConfig>();
  std::vector<engine::DataReader> entries = root.Array("tournaments");
  if (entries.empty()) root.Fail("tournaments", "must hold at least one tournament");

  std::vector<int> nextTournaments;
  std::vector<PendingLinks> links;
  std::set<int> numbers;
  for (size_t k = 0; k < entries.size(); ++k) {
    const engine::DataReader& r = entries[k];
    auto t = std::make_unique<TournamentConfig>();
    t->tournamentId = r.Int("tournamentId");
    if (t->tournamentId != static_cast<int>(k))
      r.Fail("tournamentId", fmt::format("tournament {}: the id must equal its place in the list; found {}", k, t->tournamentId));
    t->name = r.String("name");
    t->debugVersion = r.Bool("debugVersion", false);
    t->reward = r.Int("reward");
    if (t->reward < 0) r.Fail("reward", fmt::format("tournament {}: must not be negative", k));
    auto scene = ParseScenes(r.String("scene"));
    if (!scene) r.Fail("scene", fmt::format("tournament {}: names no court variant: \"{}\"", k, r.String("scene")));
    t->scene = *scene;
    t->trophy = r.Int("trophy");
    // Searching the vector instead of using a set keeps career order: trophies 3, 1, 3 give the
    // list 3, 1.
    if (std::find(list->trophyIds_.begin(), list->trophyIds_.end(), t->trophy) == list->trophyIds_.end())
      list->trophyIds_.push_back(t->trophy);
    t->trophySprite = r.String("trophySprite", "");
    t->unlockedByDefault = r.Bool("unlockedByDefault", false);
    t->tournamentUnlocked = t->unlockedByDefault;
    // A missing key and an explicit null both become -1, and the linking loop below skips negative
    // values, so a tournament with no successor can leave the key out.
    nextTournaments.push_back(r.Has("nextTournament") && !r.json()["nextTournament"].is_null() ? r.Int("nextTournament") : -1);

    std::vector<engine::DataReader> matches = r.Array("matches");
    if (matches.size() < 4)
      r.Fail("matches", fmt::format("tournament {}: needs at least four matches (ids 0 to 3); found {}", k, matches.size()));
    t->matches.reserve(matches.size());
    for (size_t i = 0; i < matches.size(); ++i) {
      const int id = static_cast<int>(k), at = static_cast<int>(i);
      MatchConfig m = ReadMatch(matches[i], id, at, opponents, list->opponents_);
      // `second` is false for a number already taken, here or in an earlier tournament, since
      // `numbers` spans the whole career. The saved position and nextMatch both find a match by
      // this number alone.
      if (!numbers.insert(m.matchNumber).second)
        matches[i].Fail("matchNumber", Where(id, at) + fmt::format("the number {} is used by another match", m.matchNumber));
      t->matches.push_back(std::move(m));
    }
    // A separate pass, once the vector has its final size, because the links keep addresses of its
    // elements and growth could move them. Handing the unique_ptr to owned_ moves only the
    // pointer, so the addresses still hold.
    for (size_t i = 0; i < matches.size(); ++i) {
      std::vector<int> next = matches[i].Ints("nextMatch");
      if (next.empty())
        matches[i].Fail("nextMatch", Where(static_cast<int>(k), static_cast<int>(i)) + "must name the match that follows");
      links.push_back({&t->matches[i], matches[i], std::move(next)});
    }
    // The raw pointer has to be taken before the move below, which leaves `t` empty.
    list->tournaments.push_back(t.get());
    list->owned_.push_back(std::move(t));
  }

  // Followers are looked up only now, as a match may lead into a tournament read after it. Several
  // numbers give several nextMatch entries, in data order.
  for (PendingLinks& l : links) {
    for (int number : l.next) {
      MatchConfig* next = list->FindMatchByNumber(number);
      if (!next)
        l.reader.Fail("nextMatch", Where(l.match->tourneyId, l.match->matchId) +
                                        fmt::format("no match of the career has the number {}", number));
      l.match->nextMatch.push_back(next);
    }
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    int next = nextTournaments[k];
    if (next < 0) continue;
    TournamentConfig* t = list->Tournament(next);
    if (!t) entries[k].Fail("nextTournament", fmt::format("tournament {}: no tournament has the id {}", k, next));
    list->tournaments[k]->nextTournament = t;
  }

  // Required, and given as a match number, not as a place in a list.
  list->firstMatch = list->FindMatchByNumber(root.Int("firstMatch"));
  if (!list->firstMatch) root.Fail("firstMatch", fmt::format("no match of the career has the number {}", root.Int("firstMatch")));

  // Optional: without the key the map stays empty. With it, an unknown court or an empty scene
  // name stops the load.
  if (root.Has("scenesName")) {
    engine::DataReader names = root.Object("scenesName");
    for (const std::string& key : names.Keys()) {
      auto scene = ParseScenes(key);
      if (!scene) names.Fail(key, "names no court variant");
      std::string value = names.String(key);
      if (value.empty()) names.Fail(key, "must name a scene");
      list->scenesName[*scene] = value;
    }
  }
  return list;
}

std::unique_ptr<TournamentsConfig> TournamentsConfig::Load(const OpponentFactory& opponents, const std::string& relativePath) {
  return FromReader(engine::DataReader::Load(relativePath), opponents);
}
