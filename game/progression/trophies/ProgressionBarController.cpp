/*
 * Lays a tournament's matches out on a row of icons and moves the marker and the fill along it.
 * SetupBar fills `currentMatches`, on which positions and fill depend; SetCurrentBarConfig then
 * shows the state one step before the given match, and UpdateBar animates that last step.
 * onFinishBarAnimation fires at the end of the step, or at once for a bonus match.
 */
#include "game/progression/trophies/ProgressionBarController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/progression/CareerLink.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/MatchConfig.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/trophies/ProgressionIcon.h"

void ProgressionBarController::SetupBar(const TournamentConfig* tournament) {
  currentMatches.clear();
  for (const auto& ref : icons)
    if (ref) ref->Disable();
  if (!tournament) return;
  size_t next = 0;
  for (const MatchConfig& m : tournament->matches) {
    currentMatches.push_back(&m);
    // A bonus match takes a position in currentMatches but no icon, so positions and icon slots
    // agree only up to the first bonus match.
    if (m.type == MatchType::Bonus || next >= icons.size()) continue;
    ProgressionIcon* icon = icons[next++].Get();
    if (!icon) continue;
    CareerLink::Opponent opponent = CareerLink::Describe(m.characterConfig);
    icon->Setup(&m, opponent.shortName);
    // A match with no ladder picture of its own shows its opponent's flag.
    if (m.icon.empty() && icon->icon)
      if (auto flag = LoadRoundPicture(opponent.flag)) {
        icon->icon->sprite = flag;
        icon->icon->SetColor(engine::Color(1, 1, 1, 1));
      }
  }
  SetFill(0);
}

int ProgressionBarController::PositionOf(const MatchConfig* match) const {
  auto it = std::find(currentMatches.begin(), currentMatches.end(), match);
  return it == currentMatches.end() ? -1 : static_cast<int>(it - currentMatches.begin());
}

ProgressionIcon* ProgressionBarController::Icon(int index) const {
  return index >= 0 && index < static_cast<int>(icons.size()) ? icons[index].Get() : nullptr;
}

void ProgressionBarController::SetFill(float value) {
  if (fill) fill->SetFillAmount(value);
}

// Both the set and the animated fill divide by the gaps between the ladder's icons, so the
// fill ends on an icon whether or not the tournament has a bonus match.
float ProgressionBarController::FillAt(int index) const {
  int ladder = 0;
  for (const MatchConfig* m : currentMatches)
    if (m && m->type != MatchType::Bonus) ++ladder;
  // Four opponents leave three gaps, so index 2 gives 2/3, and index 4 is clamped to 1. A single
  // opponent would mean dividing by zero, hence the plain 0.
  return ladder > 1 ? std::clamp(static_cast<float>(index) / (ladder - 1), 0.0f, 1.0f) : 0.0f;
}

void ProgressionBarController::SetCurrentBarConfig(const MatchConfig* currentMatch) {
  // A ladder already set up is kept, so a change of tournament needs its own SetupBar call.
  if (currentMatches.empty()) SetupBar(CareerLink::CurrentTournament());
  if (currentMatch && currentMatch->type == MatchType::Bonus) {
    Object().SetActive(false);
    // Nothing will be animated, so listeners are told now; UpdateBar returns early on the hidden
    // bar and fires nothing.
    onFinishBarAnimation.Invoke();
    return;
  }
  Object().SetActive(true);
  // One place back, so that UpdateBar has a step to show: for position 2, icon 0 is checked, icon
  // 1 is current and the fill stands at icon 1. The first match and an unknown one both give 0.
  int k = std::max(PositionOf(currentMatch) - 1, 0);
  for (int i = 0; i < static_cast<int>(icons.size()); ++i)
    if (ProgressionIcon* icon = Icon(i)) {
      if (!icon->Object().activeSelf()) continue;
      icon->SetDefeated(i < k);
      icon->SetAsCurrent(i == k);
    }
  SetFill(FillAt(k));
}

void ProgressionBarController::UpdateBar(const MatchConfig*, const MatchConfig* currentMatch) {
  if (!Object().activeInHierarchy()) return;
  int r = PositionOf(currentMatch);
  int from = r <= 0 ? 0 : r - 1;
  int to = r < 0 ? 0 : r;
  // A step still running is stopped first, or two routines would both write the fill.
  StopRoutine(running_);
  running_ = StartRoutine(Victory(from, to));
}

engine::Routine ProgressionBarController::Victory(int from, int to) {
  co_await engine::Wait::Seconds(0.1f);
  if (to > 0)
    if (ProgressionIcon* icon = Icon(from)) icon->SetDefeated(true);
  co_await engine::Wait::Seconds(0.1f);
  float a = FillAt(from), b = FillAt(to);
  for (float t = 0; t < animationDuration; t += engine::Time::deltaTime()) {
    SetFill(a + (b - a) * (animationDuration > 0 ? t / animationDuration : 1));
    co_await engine::Wait::NextFrame{};
  }
  // The last frame of the loop falls short of the full duration, so the exact end is set here.
  SetFill(b);
  co_await engine::Wait::Seconds(0.25f);
  // Off before on: for the first match both indexes are 0, and that icon must end up marked.
  if (ProgressionIcon* icon = Icon(from)) icon->SetAsCurrent(false);
  if (ProgressionIcon* icon = Icon(to)) icon->SetAsCurrent(true);
  onFinishBarAnimation.Invoke();
}
