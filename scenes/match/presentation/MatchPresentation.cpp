/*
 * Puts together the parts of a match that surround play and links those that need each other.
 * BuildMatchPresentation loads the tuning, passes it to each builder and collects the results in
 * one struct; ConnectScoreKeeper later copies the pointers ScoreController needs out of that
 * struct. Several steps lean on earlier ones, so the order of the calls matters. Sound and crowd
 * are optional, and their pointers stay null when switched off.
 */
#include "scenes/match/presentation/MatchPresentation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIView.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/text/GenericText.h"
#include "game/match/ScoreController.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/EndGameManager.h"
#include "game/presentation/feedback/MatchSoundManager.h"
#include "game/progression/trophies/TrophiesController.h"
#include "scenes/match/presentation/CrowdBuilder.h"

using namespace engine;

namespace netkick::scenes {
namespace {

MatchSoundManager* BuildSound() {
  SceneObject* o = CreateObject("MatchSound");
  auto* sound = o->AddComponent<MatchSoundManager>();
  auto* music = o->AddComponent<AudioSource>();
  music->outputGroup = "Music";
  // Effects get a source of their own, on a child object, so they can go to a different output
  // group from the music and play over it.
  auto* sfx = CreateObject("MatchEffects", &o->transform())->AddComponent<AudioSource>();
  sfx->outputGroup = "SFX";
  sound->_musicSource = music;
  sound->_sfxSource = sfx;
  sound->_spectatorsSFX = Tarnel::AudioLibrary::Effect("crowd_cheer");
  sound->_ballMissSFX = Tarnel::AudioLibrary::Effect("crowd_groan");
  sound->_victoryMusic = Tarnel::AudioLibrary::Music("victory");
  sound->_defeatMusic = Tarnel::AudioLibrary::Music("defeat");
  return sound;
}

// Passes null through, so a text that a screen does not have ends up as a null field in the score
// keeper and not as a crash here.
CustomGenericText::GenericText* Generic(Text* text) {
  return text ? text->GetComponent<CustomGenericText::GenericText>() : nullptr;
}

}  // namespace

MatchPresentation BuildMatchPresentation(const MatchPresentationOptions& o) {
  MatchPresentation p;
  p.tuning = PresentationTuning::Load();
  // Before the trophy rows, so a win is counted before the rows show it.
  p.trophies = CreateObject("Trophies")->AddComponent<TrophiesController>();
  p.cameras = BuildMatchCameras(p.tuning);
  p.scoreboard = BuildScoreboard(p.tuning, o.pointsToWin);
  p.versus = BuildVersusScreen(p.tuning);
  p.end = BuildMatchEndScreens(p.tuning);
  // The scoreboard and the end screens are built apart, so this link can be made only once both
  // exist.
  p.end.canvas->scoreboard = p.scoreboard.view;
  // False picks the match variant. The pause button hangs on the scoreboard's bar, so the
  // scoreboard has to be built first.
  p.pause = BuildPauseScreens(p.tuning, false, p.scoreboard.bar);
  if (o.sound) p.sound = BuildSound();
  // Width comes before length; both are floats, so swapping them would compile and turn the stands
  // the wrong way round the court.
  if (o.crowd) p.crowd = BuildCrowd(p.tuning, o.courtWidth, o.courtLength);
  return p;
}

// Call it after BuildMatchPresentation: it reads through `p.end.endGame` without a check.
void ConnectScoreKeeper(ScoreController& score, const MatchPresentation& p) {
  const Scoreboard& s = p.scoreboard;
  score.playerScoreText = Generic(s.playerScore);
  score.enemyScoreText = Generic(s.enemyScore);
  score.playerFlag = s.playerFlag;
  score.enemyFlag = s.enemyFlag;
  score.enemyName = Generic(s.enemyName);
  // The lose screen has a single name text, and it fills two of the score keeper's fields, here
  // and two lines below. Whatever is written through one shows in the other.
  score.enemyNameLose = Generic(p.end.endGame->_loseEnemyName.Get());
  score.enemyNameOpacityWin = Generic(p.end.endGame->_winEnemyName.Get());
  score.enemyNameOpacityLose = Generic(p.end.endGame->_loseEnemyName.Get());
  score.eighth = s.eighth;
  score.quarter = s.quarter;
  score.semi = s.semi;
  score.final = s.final;
  score._extraCoinsPanel = s.extraCoinsPanel;
  score.playerScoreAnimator = s.playerScoreAnimator;
  score.enemyScoreAnimator = s.enemyScoreAnimator;
  score.winTournamentLabel = s.winTournamentLabel;
  score._trophyImage = s.trophyImage;
  score._textTour = Generic(s.textTour);
  score._rewardText = Generic(s.rewardText);
  score.bottomTrophy = s.bottomTrophy;
  score.sideTrophy = s.sideTrophy;
  score.sideTrophyImage = s.sideTrophyImage;
  score._bronzeSide = s.bronzeSide;
  score._silverSide = s.silverSide;
  score._goldSide = s.goldSide;
}

}  // namespace netkick::scenes
