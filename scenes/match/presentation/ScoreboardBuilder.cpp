/*
 * Builds the play screen's object tree and returns a Scoreboard of pointers into it, through which
 * other code fills in scores, names and pictures. BuildScoreboard makes the main canvas and the
 * bar, then has the helpers add the cards, the stage, the notices and the pop-up text; the praise
 * messages get a canvas of their own. The bar starts hidden, and the stage labels, notices and
 * praise start inactive, so a caller must show what it needs. Several texts and pictures are left
 * empty here for the same caller to set.
 */
#include "scenes/match/presentation/ScoreboardBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/framework/ui/Pictures.h"
#include "game/presentation/feedback/FeedbackManager.h"
#include "game/presentation/feedback/FeedbackPop.h"
#include "game/presentation/feedback/PopText.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/LocalizedFormat.h"
#include "scenes/match/presentation/PresentationArt.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/UiKit.h"

using namespace engine;

namespace netkick::scenes {
namespace {

// Carries one card's parts from Card to BuildScoreboard, which copies them into the Scoreboard.
struct Side {
  Image* flag = nullptr;
  Text* name = nullptr;
  Text* score = nullptr;
  Animator* pop = nullptr;
};

// One side's card: portrait, name and a score box that pops when the side scores.
Side Card(const char* name, RectTransform* bar, bool left, Color colour, const PresentationTuning& t) {
  Side s;
  // Both cards share one layout: dir flips the horizontal offsets and `left` flips the anchors, so
  // the left card sits at +20 from the left edge and the right one at -20 from the right. A new
  // element needs both flips to stay mirrored.
  float dir = left ? 1.0f : -1.0f;
  RectTransform* card = ui::Box(name, bar, {left ? 0.0f : 1.0f, 0.5f}, {dir * 20, 0}, {400, 230}, {left ? 0.0f : 1.0f, 0.5f});
  ui::Paint(card, Color(colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, 0.92f), 36);
  ui::Portrait p = ui::MakePortrait("Portrait", card, {left ? 0.0f : 1.0f, 0.5f}, {dir * 100, 14}, 150, colour, t.ink);
  s.flag = p.picture;
  RectTransform* nameRect = ui::Box("Name", card, {left ? 0.0f : 1.0f, 0}, {dir * 100, 34}, {190, 56});
  // The user's card shows a fixed localized label, and its name text is not passed on in the
  // Scoreboard. The rival's starts empty and is set through enemyName.
  if (left)
    s.name = ui::WriteKey(nameRect, "match_you", {38, t.text});
  else
    s.name = ui::Write(nameRect, "", {38, t.text});
  RectTransform* box = ui::Box("ScoreBox", card, {left ? 1.0f : 0.0f, 0.5f}, {-dir * 100, 0}, {150, 180});
  ui::Paint(box, t.ink, 30);
  s.pop = box->Object().AddComponent<Animator>();
  RectTransform* value = ui::Fill("ScoreValue", box);
  s.score = ui::Write(value, "0", {120, t.gold});
  s.pop->LoadController("animation/score_pop.json");
  return s;
}

void BuildStage(RectTransform* bar, Scoreboard& out, int pointsToWin, const PresentationTuning& t) {
  RectTransform* stage = ui::Box("Stage", bar, {0.5f, 0.5f}, {0, 30}, {260, 100});
  const char* keys[] = {"main_eighth", "main_quarter", "main_semi", "main_final"};
  // Paired with keys by index, so both arrays must keep the same order; each entry points at the
  // Scoreboard field that receives the label made from that key.
  SceneObject** slots[] = {&out.eighth, &out.quarter, &out.semi, &out.final};
  for (int i = 0; i < 4; ++i) {
    RectTransform* label = ui::Fill(keys[i], stage);
    ui::WriteKey(label, keys[i], {44, i == 3 ? t.gold : t.text});
    *slots[i] = &label->Object();
    // The four labels fill the same rectangle, so more than one active at a time would overlap.
    label->Object().SetActive(false);
  }
  RectTransform* rule = ui::Box("PointsToWin", bar, {0.5f, 0.5f}, {0, -50}, {260, 80});
  Text* ruleText = ui::Write(rule, "", {34, t.muted, TextAnchor::MiddleCenter, false});
  // The text is written empty and left to this component, which holds the key and its argument.
  // The points are fixed when the screen is built.
  auto* format = ruleText->Object().AddComponent<LocalizedFormat>();
  format->key = "match_points_to_win";
  format->args = {pointsToWin};
  ruleText->SetWrap(true);
}

// The notice of a win by two points or more.
void BuildExtraCoins(RectTransform* safe, Scoreboard& out, const PresentationTuning& t) {
  // Placed 400 below the top of the safe area, clear of the bar, which ends at 24 + 270 = 294.
  RectTransform* panel = ui::Box("ExtraCoins", safe, {0.5f, 1}, {0, -400}, {640, 110});
  ui::Paint(panel, t.gold, 40);
  ui::WriteKey(ui::Fill("Label", panel, 10), "match_extra_coins", {52, t.ink, TextAnchor::MiddleCenter, true, false});
  out.extraCoinsPanel = &panel->Object();
  panel->Object().SetActive(false);
}

// "Tournament cleared!": the trophy, the tournament's number and its reward, and the two extra
// trophy pieces a final adds. It sits under the end screen's panel, which it would otherwise hide.
void BuildTournamentWon(RectTransform* safe, Scoreboard& out, const PresentationTuning& t) {
  RectTransform* label = ui::Box("WinTournamentLabel", safe, {0.5f, 0.5f}, {0, -705}, {900, 220});
  ui::Paint(label, t.inkEdge, 44);
  // The face is inset by 8, leaving the inkEdge fill visible as a rim around it.
  ui::Paint(ui::Fill("Face", label, 8), t.ink, 38);
  ui::WriteKey(ui::Box("Title", label, {0.5f, 1}, {0, -40}, {840, 64}), "end_tournament_cleared", {48, t.gold});
  RectTransform* trophy = ui::Box("Trophy", label, {0.5f, 0.5f}, {0, -35}, {120, 130});
  // No picture is set here: trophyImage needs its sprite before the label is shown.
  out.trophyImage = trophy->Object().AddComponent<Image>();
  out.trophyImage->preserveAspect = true;
  RectTransform* side = ui::Box("SideTrophy", label, {0.5f, 0.5f}, {-140, -45}, {90, 110});
  out.sideTrophyImage = side->Object().AddComponent<Image>();
  out.sideTrophyImage->preserveAspect = true;
  // Both extra trophies stay active inside the hidden label, so they appear with it unless
  // switched off through sideTrophy and bottomTrophy.
  out.sideTrophy = &side->Object();
  RectTransform* bottom = ui::Box("BottomTrophy", label, {0.5f, 0.5f}, {140, -45}, {90, 110});
  Image* bottomImage = bottom->Object().AddComponent<Image>();
  bottomImage->preserveAspect = true;
  // This picture is fixed, so only the object is handed out, whereas the side trophy's image is
  // exposed to take one of the three sprites loaded below.
  bottomImage->sprite = LoadPicture("ui/trophies/trophy_08.png");
  out.bottomTrophy = &bottom->Object();
  out.textTour = ui::Write(ui::Box("Tour", label, {0, 0}, {50, 70}, {200, 70}, {0, 0.5f}), "", {46, t.text, TextAnchor::MiddleLeft});
  out.rewardText =
      ui::Write(ui::Box("Reward", label, {1, 0}, {-50, 70}, {240, 70}, {1, 0.5f}), "", {46, t.gold, TextAnchor::MiddleRight});
  out.bronzeSide = LoadPicture("ui/trophies/trophy_02.png");
  out.silverSide = LoadPicture("ui/trophies/trophy_06.png");
  out.goldSide = LoadPicture("ui/trophies/trophy_08.png");
  out.winTournamentLabel = &label->Object();
  label->Object().SetActive(false);
}

PopText* BuildPopText(RectTransform* canvas, const PresentationTuning& t) {
  auto* pop = ui::Box("PopText", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10})->Object().AddComponent<PopText>();
  pop->canvas = canvas->GetComponent<Canvas>();
  pop->riseAmount = 140;
  Color gold = t.gold;
  // The function is stored and runs later, so it copies the colour instead of holding a reference
  // to t, which may be gone by then. It accepts a null parent and returns a new object with empty
  // text.
  pop->textTemplate = [gold](Transform* parent) -> SceneObject* {
    RectTransform* rect = ui::Box("Pop", parent ? RectTransform::Of(parent->Object()) : nullptr, {0.5f, 0.5f}, {0, 0}, {420, 120});
    ui::Write(rect, "", {72, gold});
    return &rect->Object();
  };
  return pop;
}

FeedbackManager* BuildFeedback(const PresentationTuning& t) {
  SceneObject* canvas = MakeCanvas("FeedbackCanvas", 12);
  auto* manager = canvas->AddComponent<FeedbackManager>();
  // Runs from the mildest praise to the strongest, and feedbackMessages keeps this order, so a
  // message's index is its rank.
  const char* keys[] = {"feedback_good", "feedback_nice", "feedback_great", "feedback_awesome"};
  for (int i = 0; i < 4; ++i) {
    // On the sand in front of the user's baseline: over the net it hid the opponent and the ball.
    RectTransform* message = ui::Box(keys[i], RectTransform::Of(*canvas), {0.5f, 0.5f}, {0, -780}, {900, 200});
    // Sizes grow from 130 to 154 in steps of 8. The remainder lets a shorter colour list repeat:
    // with three colours the fourth message takes the first again.
    ui::WriteKey(message, keys[i], {130 + i * 8.0f, t.feedback[i % t.feedback.size()]});
    message->Object().AddComponent<FeedbackPop>();
    manager->feedbackMessages.push_back(&message->Object());
    message->Object().SetActive(false);
  }
  return manager;
}

}  // namespace

Scoreboard BuildScoreboard(const PresentationTuning& t, int pointsToWin) {
  Scoreboard out;
  SceneObject* canvas = MakeCanvas("ScoreboardCanvas", 10);
  out.canvas = RectTransform::Of(*canvas);
  RectTransform* safe = ui::Fill("Safe", out.canvas);
  safe->Object().AddComponent<SafeArea>();

  RectTransform* bar = ui::Box("Scoreboard", safe, {0.5f, 1}, {0, -24}, {1040, 270}, {0.5f, 1});
  out.bar = bar;
  out.view = bar->Object().AddComponent<UIView>();
  // The bar stays out of sight until something shows it through out.view.
  out.view->startHidden = true;
  out.view->showAnimation.slide = SlideEdge::Top;
  out.view->showAnimation.duration = 0.4f;
  ui::Paint(bar, Color(t.ink.r, t.ink.g, t.ink.b, 0.82f), 44);
  Side you = Card("Player", bar, true, t.player, t);
  Side rival = Card("Enemy", bar, false, t.opponent, t);
  out.playerFlag = you.flag;
  out.playerScore = you.score;
  out.playerScoreAnimator = you.pop;
  out.enemyFlag = rival.flag;
  out.enemyName = rival.name;
  out.enemyScore = rival.score;
  out.enemyScoreAnimator = rival.pop;
  BuildStage(bar, out, pointsToWin, t);
  // The notices hang from the safe area and not from the bar, so hiding the bar does not hide
  // them.
  BuildExtraCoins(safe, out, t);
  BuildTournamentWon(safe, out, t);
  out.feedback = BuildFeedback(t);
  // Takes the whole canvas as parent, outside the safe area; BuildPopText also needs the Canvas
  // component found on it.
  out.popText = BuildPopText(out.canvas, t);
  return out;
}

}  // namespace netkick::scenes
