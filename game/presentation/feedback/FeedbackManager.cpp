/*
 * Turns a hit's number in the rally into a visible praise and a counted grade. Two GlobalManager
 * events lead to the two listeners, which act only in the registered instance, so several copies
 * don't count one hit twice. Showing cycles through the message list; counting writes to the
 * preference store and copies the new value into the instance's counter.
 */
#include "game/presentation/feedback/FeedbackManager.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/match/GlobalManager.h"
#include "game/persistence/SaveKeys.h"

using engine::PreferenceStore;

namespace {

// Ties a grade's name to its store key and to the member that mirrors the count, so loading and
// counting work from one table.
struct Grade {
  const char* name;
  const char* key;
  int FeedbackManager::*counter;
};

// Index = place of the hit in the message cycle; anything past the four praises is a miss.
constexpr Grade kGrades[] = {
    {"Good", SaveKeys::kGoodFeedback, &FeedbackManager::goodFeedback},
    {"Nice", SaveKeys::kNiceFeedback, &FeedbackManager::niceFeedback},
    {"Great", SaveKeys::kGreatFeedback, &FeedbackManager::greatFeedback},
    {"Awesome", SaveKeys::kAwesomeFeedback, &FeedbackManager::awesomeFeedback},
    {"Miss", SaveKeys::kMissFeedback, &FeedbackManager::missFeedback},
};
constexpr int kMissGrade = 4;

}  // namespace

void FeedbackManager::Awake() {
  instance = this;
  subscriptions_ += GlobalManager::onPraiseShown.Subscribe(engine::Delegate<void(int)>::Bind<&FeedbackManager::OnPraiseShown>(this));
  subscriptions_ += GlobalManager::onPraiseCounted.Subscribe(engine::Delegate<void(int)>::Bind<&FeedbackManager::OnPraiseCounted>(this));
}

void FeedbackManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The user's hits reach the run's one praise, whichever copies listen.
void FeedbackManager::OnPraiseShown(int ballsHitted) {
  if (instance == this) OnPlayerHitBall(ballsHitted);
}

void FeedbackManager::OnPraiseCounted(int ballsHitted) {
  if (instance == this) GetHitFeedbackName(ballsHitted);
}

void FeedbackManager::OnEnable() { HideAll(); }

void FeedbackManager::Start() { LoadCounters(); }

void FeedbackManager::LoadCounters() {
  for (const Grade& g : kGrades) this->*g.counter = PreferenceStore::GetInt(g.key, 0);
}

void FeedbackManager::HideAll() {
  for (auto& m : feedbackMessages)
    if (m) m->SetActive(false);
}

int FeedbackManager::MessageCount() const {
  int n = static_cast<int>(feedbackMessages.size());
  // The fallback keeps the modulo in GetHitFeedbackName from dividing by zero when the list is
  // empty.
  return n > 0 ? n : kDefaultMessageCount;
}

void FeedbackManager::OnPlayerHitBall(int ballsHitted) {
  if (!instance || ballsHitted <= 0 || instance->feedbackMessages.empty()) return;
  // Hiding first also switches a message that is still showing off and on again, so an effect
  // started in OnEnable, like FeedbackPop's, plays from the beginning.
  instance->HideAll();
  // Hits count from 1: with four messages, hit 5 gives 4 % 4 = 0, the first message again.
  const auto& m = instance->feedbackMessages[(ballsHitted - 1) % instance->feedbackMessages.size()];
  if (m) m->SetActive(true);
}

int FeedbackManager::Count(const char* key) {
  int value = PreferenceStore::GetInt(key, 0) + 1;
  PreferenceStore::SetInt(key, value);
  return value;
}

std::string FeedbackManager::GetHitFeedbackName(int ballsHitted) {
  if (ballsHitted < 1) return kGrades[kMissGrade].name;
  int n = instance ? instance->MessageCount() : kDefaultMessageCount;
  int i = (ballsHitted - 1) % n;
  // With six messages, hits 5 and 6 give i = 4 and 5, both "Miss", and hit 7 wraps round to
  // "Good".
  const Grade& g = kGrades[i < kMissGrade ? i : kMissGrade];
  int value = Count(g.key);
  // Without an instance the stored count still rises; only the copy in memory is skipped.
  if (instance) instance->*g.counter = value;
  return g.name;
}
