/*
 * Keeps a tournament's progress in memory and in the preference store. The cleared and unlocked
 * flags each have a key of their own, while the match states are saved together as one list.
 * Loading copies back only the cleared and unlocked flags of matches that agree on both ids, so
 * the rest of the configuration is never taken from a save. Most state changes touch memory alone,
 * and SaveMatches must follow for match states to last. ConfigureTourneyID sets the ids and links
 * that loading and unlocking rely on.
 */
#include "game/progression/TournamentConfig.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/PersistenceManager.h"
#include "game/persistence/SaveKeys.h"

namespace {

using Prefs = engine::PreferenceStore;

// A match as the "_matches" record writes it: every data field, the opponent and icons by
// name, the type by number. The following matches are written one level deep only, since
// each of them links on through the rest of the career.
struct SavedMatch {
  bool isTutorial = false;
  int matchId = 0;
  int tourneyId = 0;
  int matchNumber = 0;
  std::string characterConfig;
  std::string icon, defeatedIcon, opacityIcon;
  int type = 0;
  std::string matchType;
  bool parent = false, cleared = false, unlockedByDefault = false, unlocked = false;
  // std::vector may be declared with the still incomplete SavedMatch since C++17, which lets the
  // record nest itself.
  std::vector<SavedMatch> nextMatch;

  // Self is deduced, so one list of names serves both const and non-const records. ReadState looks
  // up "matchId", "tourneyId", "cleared" and "unlocked" by these same names, so renaming one here
  // alone would make newly saved entries unreadable.
  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("isTutorial", self.isTutorial);
    field("matchId", self.matchId);
    field("tourneyId", self.tourneyId);
    field("matchNumber", self.matchNumber);
    field("characterConfig", self.characterConfig);
    field("icon", self.icon);
    field("defeatedIcon", self.defeatedIcon);
    field("opacityIcon", self.opacityIcon);
    field("type", self.type);
    field("matchType", self.matchType);
    field("parent", self.parent);
    field("cleared", self.cleared);
    field("unlockedByDefault", self.unlockedByDefault);
    field("unlocked", self.unlocked);
    field("nextMatch", self.nextMatch);
  }

  static SavedMatch From(const MatchConfig& m, bool withNext) {
    SavedMatch s;
    s.isTutorial = m.isTutorial;
    s.matchId = m.matchId;
    s.tourneyId = m.tourneyId;
    s.matchNumber = m.matchNumber;
    s.characterConfig = m.opponentId;
    s.icon = m.icon;
    s.defeatedIcon = m.defeatedIcon;
    s.opacityIcon = m.opacityIcon;
    s.type = static_cast<int>(m.type);
    s.matchType = m.matchType;
    s.parent = m.parent;
    s.cleared = m.cleared;
    s.unlockedByDefault = m.unlockedByDefault;
    s.unlocked = m.unlocked;
    if (withNext)
      for (const MatchConfig* next : m.nextMatch)
        if (next) s.nextMatch.push_back(From(*next, false));
    return s;
  }
};

// The four members a saved entry gives back; an entry without all of them gives nothing.
struct SavedState {
  int matchId = 0, tourneyId = 0;
  bool cleared = false, unlocked = false;
};

// On failure out may already be partly filled, so it must be used only when the result is true.
bool ReadState(const RecordJson& entry, SavedState& out) {
  if (!entry.is_object()) return false;
  auto integer = [&](const char* name, int& v) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return false;
    // The range is checked before narrowing to int, with unsigned and signed values tested apart:
    // 3000000000 is refused here instead of turning into some other id.
    if (it->is_number_unsigned() ? it->template get<uint64_t>() > INT_MAX
                                 : it->template get<int64_t>() < INT_MIN || it->template get<int64_t>() > INT_MAX)
      return false;
    v = it->template get<int>();
    return true;
  };
  auto flag = [&](const char* name, bool& v) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_boolean()) return false;
    v = it->get<bool>();
    return true;
  };
  return integer("matchId", out.matchId) && integer("tourneyId", out.tourneyId) && flag("cleared", out.cleared) &&
         flag("unlocked", out.unlocked);
}

}  // namespace

// A tournament without a saved flag counts as not cleared.
void TournamentConfig::LoadClear() { tournamentCleared = Prefs::GetInt(SaveKeys::TournamentCleared(tournamentId), 0) != 0; }

bool TournamentConfig::LoadUnlock() {
  tournamentUnlocked = Prefs::GetInt(SaveKeys::TournamentUnlocked(tournamentId), 0) != 0;
  return tournamentUnlocked;
}

void TournamentConfig::SaveClear(bool save) {
  // False writes nothing, so an earlier saved clear stays. The flag in memory is not changed in
  // either case.
  if (save) Prefs::SetInt(SaveKeys::TournamentCleared(tournamentId), 1);
}

void TournamentConfig::UnlockTournament(bool unlock) {
  Prefs::SetInt(SaveKeys::TournamentUnlocked(tournamentId), unlock ? 1 : 0);
  tournamentUnlocked = true;
  // Its own first match (the tournament just cleared has its own unlocked already), saved with
  // the flag so that the next reload of the saved states keeps it.
  UnlockMatch(0);
  SaveMatches();
}

// Reaches the match in two ways: by its own id, and through the first link of the match before it.
// UnlockMatch(3) unlocks match 3 and whatever match 2 links to first. Only memory changes, so the
// caller has to save, as UnlockTournament does.
void TournamentConfig::UnlockMatch(int matchId) {
  for (MatchConfig& m : matches) {
    if (m.matchId == matchId) m.unlocked = true;
    if (m.matchId + 1 == matchId && !m.nextMatch.empty() && m.nextMatch[0]) m.nextMatch[0]->unlocked = true;
  }
}

void TournamentConfig::SaveMatches() const {
  std::vector<SavedMatch> record;
  record.reserve(matches.size());
  for (const MatchConfig& m : matches) record.push_back(SavedMatch::From(m, true));
  PersistenceManager::SaveData(record, SaveKeys::TournamentMatches(tournamentId));
}

void TournamentConfig::LoadMatches() {
  const std::string key = SaveKeys::TournamentMatches(tournamentId);
  RecordJson saved = PersistenceManager::LoadJson(key);
  // Nothing is saved under this key yet, so the matches keep the states they have.
  if (saved.is_null()) return;
  if (!saved.is_array()) {
    engine::Console::Error(fmt::format("TournamentConfig: the match list saved under '{}' is not a list; keeping the "
                                       "matches' states as they are",
                                       key));
    return;
  }
  // Parsed once, ahead of the matching, so that a bad entry is reported once and not again for
  // each match. Skipped entries keep their place, which lets states share its index with saved.
  std::vector<std::pair<bool, SavedState>> states;
  for (size_t i = 0; i < saved.size(); ++i) {
    SavedState s;
    bool ok = ReadState(saved[i], s);
    if (!ok)
      engine::Console::Warning(fmt::format("TournamentConfig: entry {} of '{}' lacks matchId, tourneyId, cleared or "
                                           "unlocked as numbers and flags; it is skipped",
                                           i, key));
    states.emplace_back(ok, s);
  }
  engine::Console::Log(fmt::format("-----++++ Loaded Matches: {} ({} entries)", key, saved.size()));
  for (MatchConfig& m : matches) {
    for (size_t i = 0; i < saved.size(); ++i) {
      const auto& [ok, s] = states[i];
      // Both ids must agree, so an entry from another tournament changes nothing. The loop does
      // not stop at a hit: if two entries fit, the later one wins.
      if (ok && s.matchId == m.matchId && s.tourneyId == m.tourneyId) {
        m.cleared = s.cleared;
        m.unlocked = s.unlocked;
      }
    }
  }
}

// Only memory is reset; the store keeps its record, and a later LoadMatches brings the saved
// states back.
void TournamentConfig::ResetValues() {
  tournamentCleared = false;
  _hasInitialized = false;
  for (MatchConfig& m : matches) {
    m.cleared = false;
    m.unlocked = m.unlockedByDefault;
  }
}

// Nothing is written here either, so the opened state lasts only until the flags are loaded again
// or reset.
void TournamentConfig::UnlockMatches() {
  tournamentCleared = _hasInitialized = tournamentUnlocked = unlockedByDefault = true;
  for (MatchConfig& m : matches) m.cleared = m.unlocked = true;
}

void TournamentConfig::ConfigureTourneyID() {
  for (MatchConfig& m : matches) m.tourneyId = tournamentId;
  for (size_t i = 0; i < matches.size(); ++i) {
    // Every match first gets a blank one as its next, so the last match also has a link that is
    // not null. Links point into emptyMatches_ and matches, so elements of either must not move
    // afterwards.
    MatchConfig& empty = emptyMatches_.emplace_back();
    if (matches[i].nextMatch.empty())
      matches[i].nextMatch.push_back(&empty);
    else
      matches[i].nextMatch[0] = &empty;
    // Matches are chained only when the first is marked as parent: of four, 0 links to 1, 1 to 2
    // and 2 to 3, while 3 keeps its blank. The first match's mark is never cleared here, so the
    // test holds for the whole loop.
    if (!matches.empty() && matches.front().parent && i + 1 < matches.size()) {
      matches[i].nextMatch[0] = &matches[i + 1];
      matches[i + 1].parent = false;
    }
  }
}

// Each flag is a one-time request, cleared before it is carried out. With both set, saving comes
// first, so loading reads back the states just written.
void TournamentConfig::OnValidate() {
  if (_saveMatches) {
    _saveMatches = false;
    SaveMatches();
  }
  if (_loadMatches) {
    _loadMatches = false;
    LoadMatches();
  }
}

// Returns a pointer into matches, or null when no match has the id; it must not be kept past a
// change to that list.
MatchConfig* TournamentConfig::FindMatch(int matchId) {
  for (MatchConfig& m : matches)
    if (m.matchId == matchId) return &m;
  return nullptr;
}
