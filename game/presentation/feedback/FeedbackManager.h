#pragma once
// Praise for the user's rally: each hit shows the next message of the designer's sequence
// ("Good" to "Awesome" and round again), and every grade handed out is counted in the store.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

class FeedbackManager : public engine::Component {
 public:
  static inline FeedbackManager* instance = nullptr;
  // Grades when no manager (or no message) is there to count them: the four praises.
  static constexpr int kDefaultMessageCount = 4;

  std::vector<engine::Ref<engine::SceneObject>> feedbackMessages;  // in grade order
  int goodFeedback = 0, niceFeedback = 0, greatFeedback = 0, awesomeFeedback = 0, missFeedback = 0;

  // Hides every message and shows the one for this hit of the rally (from 1).
  static void OnPlayerHitBall(int ballsHitted);
  // The grade's name ("Good", "Nice", "Great", "Awesome", "Miss"), counted in the store except
  // for a rally with no hit.
  static std::string GetHitFeedbackName(int ballsHitted);
  void OnPraiseShown(int ballsHitted);
  void OnPraiseCounted(int ballsHitted);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void LoadCounters();
  void HideAll();

 private:
  int MessageCount() const;
  // Re-reads the stored counter, adds one and writes it back; returns the new count.
  static int Count(const char* key);
  engine::Subscriptions subscriptions_;
};
