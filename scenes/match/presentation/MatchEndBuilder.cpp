/*
 * Builds the canvas shown when a match ends and hands its parts to the components that drive it.
 * BuildMatchEndScreens first adds CanvasManager and EndGameManager, because the win and lose
 * builders write their texts, images and buttons straight into them through `out`. Small helpers
 * make the repeated pieces: coins, panels, score rows and end views. The screens start hidden,
 * either through a UIView that starts hidden or by a scale of zero, and wait for those components
 * to show them. BuildCoinCounter is open to other callers and needs only a root and a canvas for
 * the flights.
 */
#include "scenes/match/presentation/MatchEndBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsHUD.h"
#include "game/framework/ui/CustomButton.h"
#include "game/presentation/CanvasAnimationController.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/EndGameManager.h"
#include "game/progression/trophies/ClaimTrophyController.h"
#include "game/progression/trophies/TrophiesVersusView.h"
#include "game/progression/trophies/TrophyCatalog.h"
#include "game/progression/trophies/TrophyView.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/PresentationArt.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/UiKit.h"

using namespace engine;

namespace netkick::scenes {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

// A coin: a gold disc with a lighter face.
RectTransform* Coin(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 at, float size,
                    const PresentationTuning& t) {
  // The rim is a darkened gold on the coin's own rect, and the face is inset by 12% of the size: a
  // coin of 100 shows a rim of 12. Callers fetch the Image from the returned rect, so the rim has
  // to stay on it and not move to a child.
  RectTransform* coin = ui::Box(name, parent, anchor, at, {size, size});
  ui::Disc(coin, Color::Lerp(t.gold, Color(0.55f, 0.35f, 0.05f, 1), 0.35f))->raycastTarget = false;
  ui::Disc(ui::Fill("Face", coin, size * 0.12f), t.gold)->raycastTarget = false;
  ui::Write(ui::Fill("Mark", coin), "$", {size * 0.55f, Color::Lerp(t.gold, Color(0.5f, 0.3f, 0, 1), 0.5f)});
  return coin;
}

// Each curtain is anchored to its half of the screen, with the pivot on the outer edge. Scaling x
// from 0 to 1 therefore draws the cloth from the side to the middle; with a centred pivot it would
// grow out of the middle of its half instead.
RectTransform* Curtain(const char* name, RectTransform* parent, bool left, const PresentationTuning& t) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Place(left ? Vector2(0, 0) : Vector2(0.5f, 0), left ? Vector2(0.5f, 1) : Vector2(1, 1),
            left ? Vector2(0, 0.5f) : Vector2(1, 0.5f), {0, 0}, {0, 0});
  Image* cloth = ui::Paint(rt, t.curtain);
  cloth->sprite = PresentationArt::CurtainFolds();
  RectTransform* hem = RectTransform::Create("Hem", rt);
  hem->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 56});
  ui::Paint(hem, t.gold);
  RectTransform* edge = RectTransform::Create("Edge", rt);
  // The trim sits on the inner edge with a centred pivot, so 9 of its 18 units reach over the
  // middle line and the closed curtains overlap there.
  edge->Place(left ? Vector2(1, 0) : Vector2(0, 0), left ? Vector2(1, 1) : Vector2(0, 1), {0.5f, 0.5f}, {0, 0}, {18, 0});
  ui::Paint(edge, t.curtainFold);
  rt->transform().SetLocalScale(Vector3(0, 1, 1));  // open
  return rt;
}

void BuildCurtains(RectTransform* root, const PresentationTuning& t) {
  Curtain("CurtainLeft", root, true, t);
  Curtain("CurtainRight", root, false, t);
  // Made after both curtains so that it lies over them, and scaled to zero so that it stays unseen
  // while they are open.
  RectTransform* badge = ui::Box("CurtainBadge", root, kCentre, {0, 40}, {420, 520});
  RectTransform* ring = ui::Box("Ring", badge, {0.5f, 1}, {0, -210}, {400, 400});
  ui::Disc(ring, t.gold);
  // The gold disc shows as an 18-unit ring round this one. The ball is inset by 60 on each side,
  // which leaves it 280 across in the 400 box.
  ui::Disc(ui::Fill("Inner", ring, 18), t.ink);
  ui::Paint(ui::Fill("Ball", ring, 60), Color(1, 1, 1, 1))->sprite = PresentationArt::Ball();
  ui::Write(ui::Box("Name", badge, {0.5f, 0}, {0, 50}, {520, 110}), "NETKICK", {92, t.gold});
  badge->transform().SetLocalScale(Vector3(0));
}

RectTransform* Banner(const char* name, RectTransform* root, const char* key, Color tint, const PresentationTuning& t) {
  RectTransform* banner = ui::Box(name, root, kCentre, {0, 620}, {980, 250});
  Image* ribbon = ui::Paint(banner, tint);
  ribbon->sprite = PresentationArt::Ribbon();
  // Sliced, so the ribbon's ends keep their shape when the sprite is stretched to the banner's 980
  // by 250.
  ribbon->type = ImageType::Sliced;
  ribbon->raycastTarget = false;
  ui::WriteKey(ui::Fill("Title", banner, 40), key, {118, t.text});
  banner->transform().SetLocalScale(Vector3(0));
  return banner;
}

// Pointers to the parts of a row that change with the match. The caller passes them on to
// EndGameManager; the fixed label for the player and the dash are not kept.
struct ScoreRow {
  Image* playerPortrait = nullptr;
  Image* enemyPortrait = nullptr;
  Text* playerScore = nullptr;
  Text* enemyScore = nullptr;
  Text* enemyName = nullptr;
};

// "You 3 - 1 Opponent": both portraits with their names and scores.
ScoreRow BuildScoreRow(RectTransform* panel, float y, const PresentationTuning& t) {
  // `y` is the row's top edge, measured from the top of the panel, because the box has its pivot
  // at the top. With y = -205 and a height of 330 the row ends at -535, and whatever follows in
  // the panel has to start below that.
  ScoreRow row;
  RectTransform* area = ui::Box("Score", panel, {0.5f, 1}, {0, y}, {840, 330}, {0.5f, 1});
  ui::Portrait you = ui::MakePortrait("PlayerPortrait", area, {0, 1}, {120, -110}, 200, t.player, t.ink);
  ui::Portrait rival = ui::MakePortrait("EnemyPortrait", area, {1, 1}, {-120, -110}, 200, t.opponent, t.ink);
  row.playerPortrait = you.picture;
  row.enemyPortrait = rival.picture;
  ui::WriteKey(ui::Box("PlayerName", area, {0, 0}, {120, 50}, {260, 70}), "match_you", {48, t.text});
  // Left empty here, unlike the player's label, which comes from the string table: the opponent's
  // name is known only when the match is.
  row.enemyName = ui::Write(ui::Box("EnemyName", area, {1, 0}, {-120, 50}, {300, 70}), "", {48, t.text});
  row.playerScore = ui::Write(ui::Box("PlayerScore", area, {0.5f, 1}, {-110, -110}, {150, 170}), "0", {150, t.gold});
  ui::Write(ui::Box("Dash", area, {0.5f, 1}, {0, -110}, {70, 170}), "-", {110, t.muted});
  row.enemyScore = ui::Write(ui::Box("EnemyScore", area, {0.5f, 1}, {110, -110}, {150, 170}), "0", {150, t.gold});
  return row;
}

// The border is the outer box showing round a face inset by 10. The face's corner radius is
// smaller, 40 against 48, to keep the border even round the corners.
RectTransform* Panel(const char* name, RectTransform* root, Vector2 at, Vector2 size, const PresentationTuning& t) {
  RectTransform* panel = ui::Box(name, root, kCentre, at, size);
  ui::Paint(panel, t.inkEdge, 48);
  ui::Paint(ui::Fill("Face", panel, 10), Color(t.ink.r, t.ink.g, t.ink.b, 0.96f), 40);
  return panel;
}

UIView* View(RectTransform* rect) {
  auto* view = rect->Object().AddComponent<UIView>();
  view->startHidden = true;
  view->showAnimation.scale = true;
  view->showAnimation.duration = 0.35f;
  // OutBack runs a little past full size and settles back, which gives the panel its pop.
  view->showAnimation.ease = Ease::OutBack;
  return view;
}

// What the win and lose views share: the panel with the stage, a line under it, and the score
// row. The stage is written once: a faint large copy behind it read as a doubled title, cut by
// the panel's top edge.
struct EndView {
  UIView* view = nullptr;
  RectTransform* panel = nullptr;
  Text* stage = nullptr;
  ScoreRow row;
};

// The stage text starts empty, and the caller has to store `stage` and the row's pointers in the
// manager fields of its own screen. Win and lose keep separate fields, so a text stored in the
// wrong one would be filled on the other screen.
EndView BuildEndView(const char* name, RectTransform* root, float height, Color stageColour, const char* lineKey,
                     Color lineColour, const PresentationTuning& t) {
  EndView v;
  RectTransform* screen = ui::Fill(name, root);
  v.view = View(screen);
  v.panel = Panel("Panel", screen, {0, -80}, {940, height}, t);
  v.stage = ui::Write(ui::Box("Stage", v.panel, {0.5f, 1}, {0, -70}, {860, 90}), "", {62, stageColour});
  ui::WriteKey(ui::Box("Line", v.panel, {0.5f, 1}, {0, -150}, {860, 70}), lineKey, {48, lineColour});
  v.row = BuildScoreRow(v.panel, -205, t);
  return v;
}

// One line of the coins a win brings: its label, the amount and a coin.
Text* CoinLine(const char* name, RectTransform* panel, float y, const char* key, const PresentationTuning& t) {
  RectTransform* line = ui::Box(name, panel, {0.5f, 1}, {0, y}, {820, 100});
  ui::Paint(line, Color(1, 1, 1, 0.06f), 30);
  ui::WriteKey(ui::Box("Label", line, {0, 0.5f}, {40, 0}, {440, 90}, {0, 0.5f}), key, {50, t.text, TextAnchor::MiddleLeft});
  Coin("Coin", line, {1, 0.5f}, {-60, 0}, 64, t);
  // Pivot and alignment are both on the right, so longer amounts grow to the left, away from the
  // coin. The coin is 64 wide and centred at -60, so its left edge is at -92 and the amount ends
  // 18 units before it.
  return ui::Write(ui::Box("Amount", line, {1, 0.5f}, {-110, 0}, {260, 90}, {1, 0.5f}), "0", {60, t.gold, TextAnchor::MiddleRight});
}

// Under the panel, where the run keeps its matches as replays.
void WatchAgainButton(RectTransform* panel, float y, EndGameManager* end, const PresentationTuning& t) {
  Button* watch = ui::ChunkyButton("WatchAgainButton", panel, {0.5f, 0}, {0, y}, {520, 110}, "end_watch_again",
                                   {t.calm, t.calmBase, 46, 36});
  watch->onClick += Delegate<void()>::Bind<&EndGameManager::WatchAgain>(end);
  // The flag is static and read while the screens are being built, so it has to be set before
  // BuildMatchEndScreens runs; changing it afterwards does not touch this button.
  watch->Object().SetActive(EndGameManager::watchAgainOffered);
}

// Needs `out.endGame` and `out.canvas` to be set already, since it writes into both without
// checking them.
void BuildWinView(RectTransform* root, MatchEndScreens& out, const PresentationTuning& t) {
  EndView v = BuildEndView("WinScreen", root, 1000, t.gold, "end_final_score", t.muted, t);
  EndGameManager* end = out.endGame;
  end->_winScreenView = v.view;
  end->_matchRound = v.stage;
  out.playerPortraitWin = v.row.playerPortrait;
  end->_winEnemyImage = v.row.enemyPortrait;
  end->_winEnemyName = v.row.enemyName;
  end->_playerScoreWin = v.row.playerScore;
  end->_enemyScoreWin = v.row.enemyScore;
  // The lines are 100 high and centred on their y. The first covers -550 to -650, just under the
  // score row that ends at -535, and the second covers -665 to -765. The next-match button begins
  // at -810 in this panel of 1000, so a third line would not fit without a taller panel.
  end->_coinsReceived = CoinLine("Coins", v.panel, -600, "end_coins_received", t);
  end->_bonusCoinsText = CoinLine("Bonus", v.panel, -715, "end_bonus_coins", t);

  // The next match: the opponent's prize flies from the coin beside the button.
  // The button and the prize beside it share the panel's width with a gap between them.
  Button* next = ui::ChunkyButton("NextMatchButton", v.panel, {0.5f, 0}, {-105, 110}, {560, 160}, "end_next_match",
                                  {t.go, t.goBase, 62, 44});
  next->SetInteractable(false);  // until the victory has been shown
  // Measured from the panel's centre, the button covers -385 to 175 and this holder 195 to 415, a
  // gap of 20. Widening either one means moving the other.
  RectTransform* prize = ui::Box("PrizeHolder", v.panel, {0.5f, 0}, {305, 110}, {220, 110});
  RectTransform* coin = Coin("PrizeCoin", prize, {0, 0.5f}, {40, 0}, 76, t);
  out.canvas->coinImage = coin->GetComponent<Image>();
  out.canvas->prize =
      ui::Write(ui::Box("Prize", prize, {0, 0.5f}, {88, 0}, {140, 90}, {0, 0.5f}), "", {52, t.gold, TextAnchor::MiddleLeft});
  out.canvas->nextMatchButton = next;
  // Back to the menu hub (a replayed match, or a break between matches), under the panel.
  Button* menu = ui::ChunkyButton("WinMenuButton", v.panel, {0.5f, 0}, {0, -100}, {520, 120}, "end_menu",
                                  {t.calm, t.calmBase, 50, 40});
  menu->onClick += Delegate<void()>::Bind<&EndGameManager::GoToMenu>(end);
  // The menu button ends 160 below the panel and this one starts at 180. Its own distance differs
  // on the lose screen, where no menu button hangs under the panel.
  WatchAgainButton(v.panel, -235, end, t);
  out.canvas->prizeHolder = &prize->Object();
}

// The same frame as the win view without the coin lines, so 900 is high enough. The score row ends
// 365 above the panel's bottom and the retry button's top is at 340, which leaves 25 between them.
void BuildLoseView(RectTransform* root, MatchEndScreens& out, const PresentationTuning& t) {
  EndView v = BuildEndView("LoseScreen", root, 900, t.muted, "end_lose_hint", t.text, t);
  EndGameManager* end = out.endGame;
  end->_loseScreenView = v.view;
  end->_matchRoundLose = v.stage;
  out.playerPortraitLose = v.row.playerPortrait;
  end->_loseEnemyImage = v.row.enemyPortrait;
  end->_loseEnemyName = v.row.enemyName;
  end->_playerScoreLose = v.row.playerScore;
  end->_enemyScoreLose = v.row.enemyScore;
  out.canvas->retryButton = ui::ChunkyButton("RetryButton", v.panel, {0.5f, 0}, {0, 265}, {620, 150}, "end_retry",
                                             {t.warm, t.warmBase, 62, 44});
  Button* menu = ui::ChunkyButton("MenuButton", v.panel, {0.5f, 0}, {0, 95}, {620, 130}, "end_menu",
                                  {t.calm, t.calmBase, 54, 40});
  menu->onClick += Delegate<void()>::Bind<&EndGameManager::GoToMenu>(end);
  WatchAgainButton(v.panel, -90, end, t);
}

void BuildChampion(RectTransform* root, MatchEndScreens& out, const PresentationTuning& t) {
  RectTransform* screen = ui::Fill("ChampionScreen", root);
  ui::Paint(screen, Color(t.ink.r * 0.7f, t.ink.g * 0.7f, t.ink.b * 0.7f, 1));
  RectTransform* rays = ui::Box("ChampionRays", screen, kCentre, {0, 260}, {1500, 1500});
  ui::Paint(rays, Color(t.gold.r, t.gold.g, t.gold.b, 0.7f))->sprite = PresentationArt::Sunburst();
  ui::WriteKey(ui::Box("Title", screen, kCentre, {0, 800}, {1000, 170}), "end_champion", {140, t.gold});
  ui::WriteKey(ui::Box("Subtitle", screen, kCentre, {0, 680}, {1000, 80}), "end_trophy_won", {56, t.text});
  RectTransform* big = ui::Box("BigTrophy", screen, kCentre, {0, 250}, {480, 600});
  // No sprite is set here; ClaimTrophyController receives this image below and the picture depends
  // on the trophy won. Keeping the aspect lets trophies of different shapes share the box.
  Image* trophy = big->Object().AddComponent<Image>();
  trophy->preserveAspect = true;
  trophy->raycastTarget = false;

  // Every trophy of the game, the won one flying into its place.
  RectTransform* shelf = ui::Box("TrophyShelf", screen, kCentre, {0, -330}, {1010, 420});
  ui::Paint(shelf, t.inkEdge, 40);
  ui::Paint(ui::Fill("Face", shelf, 8), t.ink, 34);
  auto* row = shelf->Object().AddComponent<TrophiesVersusView>();
  row->holder = &shelf->Object();
  const auto& trophies = TrophyCatalog::All();
  for (size_t i = 0; i < trophies.size(); ++i) {
    int col = static_cast<int>(i % 6), line = static_cast<int>(i / 6);
    RectTransform* cell = ui::Box("Trophy" + std::to_string(trophies[i]->id), shelf, {0, 1},
                                  {90 + col * 166.0f, -110 - line * 200.0f}, {140, 175});
    auto* view = cell->Object().AddComponent<TrophyView>();
    // The id ties the cell to its catalogue entry, and the views are pushed in catalogue order.
    view->id = trophies[i]->id;
    view->trophyImage = cell->Object().AddComponent<Image>();
    view->trophyImage->raycastTarget = false;
    RectTransform* count = ui::Box("Count", cell, {1, 1}, {-6, -16}, {80, 50});
    view->quantity = ui::Write(count, "", {40, t.gold});
    // The count is hidden until there is a number to show, so an empty cell carries no badge.
    view->quantity->Object().SetActive(false);
    row->trophiesView.push_back(view);
  }

  // The prize, then the balance once claimed: always under its label and beside its coin.
  RectTransform* prizeRow = ui::Box("PrizeRow", screen, kCentre, {0, -620}, {760, 110});
  ui::Paint(prizeRow, Color(t.ink.r, t.ink.g, t.ink.b, 0.85f), 50)->raycastTarget = false;
  ui::WriteKey(ui::Box("Label", prizeRow, {0, 0.5f}, {40, 0}, {380, 90}, {0, 0.5f}), "common_coins",
               {52, t.text, TextAnchor::MiddleLeft});
  RectTransform* coins = Coin("CoinsHolder", prizeRow, {1, 0.5f}, {-60, 0}, 76, t);
  Text* prize = ui::Write(ui::Box("Prize", prizeRow, {1, 0.5f}, {-115, 0}, {280, 90}, {1, 0.5f}), "",
                          {64, t.gold, TextAnchor::MiddleRight});
  Button* claim = ui::ChunkyButton("ClaimButton", screen, kCentre, {0, -790}, {660, 170}, "end_claim_trophy",
                                   {t.gold, Color::Lerp(t.gold, Color(0.4f, 0.25f, 0, 1), 0.5f), 62, 44});

  out.claim = screen->Object().AddComponent<ClaimTrophyController>();
  out.claim->trophiesVersusView = row;
  out.claim->trophyImage = trophy;
  out.claim->claimTrophyButton = claim;
  // Both pointers lead to the same button object: one to the button itself, the other to the
  // component for its looks.
  out.claim->claimTrophyButtonVisual = claim->GetComponent<CustomButton>();
  out.claim->prizeChampion = prize;
  out.claim->coinChampionImage = coins->GetComponent<Image>();
  out.trophyRow = row;
  // Hidden by scale and not by switching it off, so the object and the controller on it stay
  // active. It is also the last step, after the whole screen has been laid out.
  screen->transform().SetLocalScale(Vector3(0));
}

}  // namespace

// The coin balance, where the coins of a win fly to: it pops up in the top corner while it
// counts, clear of the buttons and bars along the bottom.
void BuildCoinCounter(RectTransform* root, Canvas* flights, const PresentationTuning& t) {
  // The safe area lies between the root and the counter, so the corner offset of 30 counts from
  // the usable part of the display and not from a notch or a rounded edge.
  RectTransform* safe = ui::Fill("Safe", root);
  safe->Object().AddComponent<SafeArea>();
  RectTransform* counter = ui::Box("CoinCounter", safe, {1, 1}, {-30, -30}, {300, 96}, {1, 1});
  ui::Paint(counter, Color(t.ink.r, t.ink.g, t.ink.b, 0.85f), 48);
  RectTransform* coin = Coin("Coin", counter, {0, 0.5f}, {52, 0}, 72, t);
  Text* value = ui::Write(ui::Box("Value", counter, {1, 0.5f}, {-28, 0}, {190, 80}, {1, 0.5f}), "0",
                          {52, t.gold, TextAnchor::MiddleRight});
  counter->Object().AddComponent<Animator>()->LoadController("animation/coin_counter.json");
  auto* hud = counter->Object().AddComponent<CoinsHUD>();
  hud->coinsText = value;
  hud->canvas = flights;
  // Target and source are the same coin to begin with, so the HUD has a valid starting point
  // before a caller names another.
  hud->coinsTarget = &coin->Object();
  hud->coinsSource = &coin->Object();
  // Copied so that the callback holds its own colour. It is stored in the HUD and runs long after
  // this function has returned, when a captured reference to `t` could be dangling.
  Color gold = t.gold;
  hud->screenAnimationCoin = [gold](Transform* parent) -> SceneObject* {
    // A null parent is allowed and gives a coin with no parent; calling Object() on it without
    // this test would crash.
    RectTransform* flying = RectTransform::Create("FlyingCoin", parent ? RectTransform::Of(parent->Object()) : nullptr);
    flying->SetSize({110, 110});
    Image* face = flying->Object().AddComponent<Image>();
    face->sprite = SpriteFactory::Circle(128);
    face->SetColor(gold);
    // A coin in flight crosses buttons, and must not take the taps meant for them.
    face->raycastTarget = false;
    return &flying->Object();
  };
}

MatchEndScreens BuildMatchEndScreens(const PresentationTuning& t) {
  MatchEndScreens out;
  SceneObject* canvasObject = MakeCanvas("MatchEndCanvas", 30);
  out.root = RectTransform::Of(*canvasObject);
  out.canvas = canvasObject->AddComponent<CanvasManager>();
  // Both managers have to exist before any of the screens below is built, because the builders
  // fill in their fields.
  out.endGame = canvasObject->AddComponent<EndGameManager>();
  out.endGame->_endGameDelay = t.endGameDelay;

  // Flights draw above every screen; the flight picks its own order on this canvas.
  out.flights = MakeCanvas("FlightCanvas", 60)->GetComponent<Canvas>();
  // The order of these calls is also the order of the children on the canvas. The curtains come
  // last, after every screen they have to cover.
  BuildCoinCounter(out.root, out.flights, t);
  BuildWinView(out.root, out, t);
  BuildLoseView(out.root, out, t);
  Banner("WinBanner", out.root, "end_victory", t.gold, t);
  Banner("LoseBanner", out.root, "end_defeat", t.calm, t);
  BuildChampion(out.root, out, t);
  BuildCurtains(out.root, t);

  // Added to the canvas object itself once all the screens under it have been made.
  out.animator = canvasObject->AddComponent<Animator>();
  out.animator->LoadController("animation/match_canvas.json");
  canvasObject->AddComponent<CanvasAnimationController>()->canvasManager = out.canvas;
  out.canvas->matchEndAnimator = out.animator;
  out.canvas->claimTrophyController = out.claim;

  // `out.claim` is set by BuildChampion, so this and the line that gives it to the canvas manager
  // have to stay after that call.
  out.claim->canvas = out.flights;
  return out;
}

}  // namespace netkick::scenes
