/*
 * Counts losses in a row against one match in the preference store and turns them into an error
 * bonus for that match's opponent. OnGameStart notes the match number and writes the bonus; the
 * win or lose event then goes through OnEnd to Record, and the next start reads the new streak
 * through Bonus. Losses are counted while the option is off too; the option only holds back the
 * bonus.
 */
#include "game/progression/LossAssist.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/CharacterConfig.h"
#include "game/match/GlobalManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/LevelManager.h"

using Prefs = engine::PreferenceStore;
using D0 = engine::Delegate<void()>;

bool LossAssist::Enabled() { return Prefs::GetInt(SaveKeys::kEasierAfterLosses, 0) == 1; }

void LossAssist::SetEnabled(bool on) { Prefs::SetInt(SaveKeys::kEasierAfterLosses, on ? 1 : 0); }

void LossAssist::Record(int matchNumber, bool won) {
  if (won) {
    Prefs::SetInt(SaveKeys::kLossStreak, 0);
    return;
  }
  // Compared before the next line overwrites the stored number, or each loss would look like a
  // repeat. Losses against matches 5, 5 and 7 leave a streak of 1.
  const bool same = Prefs::GetInt(SaveKeys::kLossStreakMatch, -1) == matchNumber;
  Prefs::SetInt(SaveKeys::kLossStreakMatch, matchNumber);
  Prefs::SetInt(SaveKeys::kLossStreak, same ? Prefs::GetInt(SaveKeys::kLossStreak, 0) + 1 : 1);
}

float LossAssist::Bonus(int matchNumber) {
  if (!Enabled() || Prefs::GetInt(SaveKeys::kLossStreakMatch, -1) != matchNumber) return 0;
  // A streak read from a damaged store counts as none.
  const int losses = std::max(0, Prefs::GetInt(SaveKeys::kLossStreak, 0));
  // Integer division makes whole steps: 2 losses give 0, 3 give 0.08, 7 give 0.16, and from 9 on
  // the bonus stays at 0.24.
  return kStep * static_cast<float>(std::min(kMaxSteps, losses / kLossesPerStep));
}

void LossAssist::Awake() {
  engine::DontDestroyOnLoad(&Object());
  GlobalManager::onGameStart += D0::Bind<&LossAssist::OnGameStart>(this);
  GlobalManager::onPlayerWin += D0::Bind<&LossAssist::OnWin>(this);
  GlobalManager::onPlayerLose += D0::Bind<&LossAssist::OnLose>(this);
}

void LossAssist::OnDestroy() {
  GlobalManager::onGameStart -= D0::Bind<&LossAssist::OnGameStart>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&LossAssist::OnWin>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&LossAssist::OnLose>(this);
}

// The match is noted as it starts: once it is won the level flow has already moved on.
void LossAssist::OnGameStart() {
  const MatchConfig* m = LevelManager::Career().currentMatch;
  match_ = m && !m->isTutorial ? m->matchNumber : -1;
  if (CharacterConfig* opponent = m ? m->characterConfig : nullptr) opponent->errorBonus = match_ >= 0 ? Bonus(match_) : 0;
}

void LossAssist::OnEnd(bool won) {
  if (match_ < 0) return;
  Record(match_, won);
  // Forgetting the number makes a second end event for the same match do nothing.
  match_ = -1;
}
