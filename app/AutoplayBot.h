#pragma once
// The autoplay bot: plays the user's side only through a scripted finger, as a player would.
// It taps the buttons that move the game on (the title's start, the menu's play, the match
// screens' play, next-match and retry), serves when it is the user's serve, and answers each of
// the opponent's balls with a swipe once the ball has come over to its side. Its hand is not
// perfect: now and then a swipe is too short, too long, too wide or too late, so it wins some
// rallies and loses others. Its draws come from its own generator, seeded from the run's seed,
// so they never shift the game's own random sequence.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class ScriptedInput;
}  // namespace engine

class PlayerBehaviour;
class PongPlayer;
class PongBall;

namespace netkick::app {

class AutoplayBot : public engine::Component {
 public:
  static constexpr int kFinger = 5;

  struct Hand {
    float mistakeRate = 0.2f;        // share of returns that go wrong
    float serveMistakeRate = 0.08f;  // share of serves that go wrong
    float reactionMin = 0.05f, reactionMax = 0.2f;  // seconds from seeing the ball to swiping
    float serveWaitMin = 0.5f, serveWaitMax = 1.1f;
    float buttonWait = 0.6f;  // seconds a screen is looked at before its button is pressed
    // Clean shots aimed at the middle of the far half, give or take `spread` screen widths, and
    // balls that land out left alone; unaimed, shots go straight up the screen give or take a
    // fixed amount, and every ball is played.
    bool aimed = true;
    float spread = 0.02f;
  };
  // A hand from 0 (a mistake in two of five returns, slow to react) to 1 (no mistakes, quick);
  // 0.5 is the default hand.
  static Hand HandOfSkill(float skill);
  // The buttons that move the game on, by object name, in the order they are looked for.
  static const std::vector<std::string>& ButtonNames();
  // The scenes loaded and the named buttons in them, for the log of a run that is stuck.
  static std::string DescribeScreen();
  // Whether a player would see the button and could press it now.
  static bool Visible(const engine::Button& button);

  uint64_t seed = 1;
  Hand hand;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int swipes() const { return swipes_; }
  int taps() const { return taps_; }

 private:
  enum class Mistake { None, Short, Long, Wide, Late };
  float Draw(float a, float b);
  bool Chance(float p);
  bool PressAButton();
  void PlayTheBall();
  void Serve();
  void Return();
  Mistake DrawMistake(float rate);
  // A swipe up the screen from its lower part; lengths in screen heights, sideways in widths.
  void SwipeUp(float length, float sideways, float seconds);
  void TapLanding();
  // The bonus stage: a kick at one of the barrels still standing, now and then well wide.
  bool PlayPong();
  float TowardsTheMiddle(float length) const;
  void OnEnemyHitBall(engine::Vector2 aim, float intensity);
  void OnPlayerHitBall(engine::Vector2 aim, float intensity);
  // The named buttons, the user's characters and the bonus stage's kicker and ball, found again only when the engine's set of
  // components changed: searching the whole scene every frame was most of a headless run.
  void RefreshCache();
  void RefreshPongCache();  // the bonus stage's, looked for only while one is on
  const PlayerBehaviour* ActivePlayer() const;

  std::shared_ptr<engine::ScriptedInput> finger_;
  std::mt19937_64 rng_;
  uint64_t cachedVersion_ = ~0ULL;
  std::vector<std::vector<engine::Button*>> namedButtons_;  // per name of ButtonNames, scene order
  std::vector<PlayerBehaviour*> players_;
  std::vector<PongPlayer*> kickers_;
  std::vector<PongBall*> pongBalls_;
  bool pongFound_ = false;  // the two above are of the components' version cached
  engine::Button* seenButton_ = nullptr;
  float buttonSeen_ = 0;
  float serveWait_ = -1;
  float kickWait_ = -1;
  bool incoming_ = false;   // the opponent has struck and the ball is not yet answered
  float incomingFor_ = 0;   // seconds the ball has been on the user's side
  float reaction_ = 0;
  int attempts_ = 0;
  int swipes_ = 0, taps_ = 0;
};

}  // namespace netkick::app
