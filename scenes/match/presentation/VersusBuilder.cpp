/*
 * Builds the whole versus screen in code and hands its parts to the components that run it. Two
 * trees hang from one root: a canvas with the bands, name plate, ladder and upgrades, and a 3D
 * stage far below the court with its own camera. Most of the work is filling in pointers on
 * VersusScreen, the ladder icons and the upgrade views, which afterwards decide what is shown. The
 * canvas has to come before the stage, because the stage's component is given the canvas view.
 * Among the canvas's children, creation order is also drawing order.
 */
#include "scenes/match/presentation/VersusBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeView.h"
#include "scenes/GameAssets.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/VersusScreen.h"
#include "game/presentation/VersusStage.h"
#include "game/progression/trophies/ProgressionBarController.h"
#include "game/progression/trophies/ProgressionIcon.h"
#include "game/progression/trophies/TrophyView.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/MatchCamerasBuilder.h"
#include "scenes/match/presentation/PresentationArt.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/UiKit.h"

using namespace engine;

namespace netkick::scenes {
namespace {

using D0 = Delegate<void()>;
// Far under the court, where only the versus camera looks.
const Vector3 kStagePosition{0, -80, 0};

// Sets the versus layer on each object it makes, because the stage camera's mask lets nothing else
// through: a mesh created without it would be missing from the picture. The renderer is returned
// so a caller can still turn the object or switch its shadow off.
MeshRenderer* Solid(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                    Vector3 at) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->SetLayer(kVersusLayer);
  return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
}

// Unlit and white, so the gradient's colours reach the screen without the scene's lights or a tint
// changing them.
std::shared_ptr<Material> Backdrop(Color bottom, Color top) {
  auto m = Material::Unlit(Color(1, 1, 1, 1));
  m->texture = PresentationArt::Gradient(bottom, top)->texture;
  return m;
}

// A stand-in opponent for a preview with no model of its own: a figure in the opponent's colours.
SceneObject* PreviewFigure(Transform* parent, const PresentationTuning& t) {
  // The figure is built upwards from its own origin, with the feet near y 0 and the top of the
  // head at 1.82 + 0.16 = 1.98, so it can be placed directly on the turntable. The second skin
  // tone is used when there is one: with a single tone, 1 % 1 picks entry 0, and an empty list
  // takes the fixed colour, which also avoids a division by zero.
  SceneObject* root = CreateObject("OpponentPreview", parent);
  root->SetLayer(kVersusLayer);
  Transform* r = &root->transform();
  auto shirt = Material::Lit(t.opponent), skin = Material::Lit(t.skins.empty() ? Color(0.8f, 0.6f, 0.4f, 1) : t.skins[1 % t.skins.size()]);
  auto shorts = Material::Lit(Color::Lerp(t.ink, Color(1, 1, 1, 1), 0.15f));
  for (float x : {-0.13f, 0.13f}) Solid("Leg", r, Primitives::Capsule(0.1f, 0.95f), skin, {x, 0.48f, 0});
  Solid("Shorts", r, Primitives::Box(Vector3(0.46f, 0.28f, 0.26f)), shorts, {0, 0.95f, 0});
  Solid("Torso", r, Primitives::Capsule(0.22f, 0.7f), shirt, {0, 1.3f, 0});
  Solid("Head", r, Primitives::Sphere(0.16f), skin, {0, 1.82f, 0});
  for (float x : {-0.32f, 0.32f}) {
    MeshRenderer* arm = Solid("Arm", r, Primitives::Capsule(0.07f, 0.66f), skin, {x, 1.28f, 0});
    // Opposite signs on the two sides keep the arms mirror images of each other.
    arm->transform().SetLocalEulerAngles(Vector3(0, 0, x > 0 ? 12.0f : -12.0f));
  }
  return root;
}

// Needs `out.view` to be set already, as it is passed to VersusStage at the end; in return it
// fills in `out.stageCamera`.
void BuildStage(SceneObject* root, VersusScreen* screen, VersusScreens& out, const PresentationTuning& t) {
  SceneObject* stage = CreateObject("VersusStage", &root->transform());
  stage->transform().SetPosition(kStagePosition);
  Transform* s = &stage->transform();
  // The normal and champion backdrops stand in exactly the same place, so one of them has to be
  // inactive or their surfaces would fight for the same depth. The stage starts with the normal
  // one. The quarter turn stands the plane upright behind the figure.
  auto normal = Solid("NormalBackground", s, Primitives::Plane(26, 18), Backdrop(t.versusTop, t.player), {0, 4, 6});
  normal->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  auto champion = Solid("ChampionBackground", s, Primitives::Plane(26, 18), Backdrop(t.warmBase, t.gold), {0, 4, 6});
  champion->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  champion->Object().SetActive(false);
  screen->normalBackground = &normal->Object();
  screen->championBackground = &champion->Object();
  Solid("Floor", s, Primitives::Disc(9, 48), Material::Lit(Color::Lerp(t.ink, t.player, 0.25f)), {0, 0, 0})->castShadows = false;
  auto metal = Material::Lit(Color::Lerp(t.inkEdge, Color(1, 1, 1, 1), 0.2f));
  metal->specular = 0.5f;
  Solid("Pedestal", s, Primitives::Cylinder(0.9f, 0.3f, 40), metal, {0, 0.15f, 0});
  // The ring begins at the pedestal's radius of 0.9 and lies at 0.31, just above the pedestal's
  // top at 0.15 + 0.15 = 0.3.
  Solid("Glow", s, Primitives::Ring(0.9f, 1.05f, 48), Material::Unlit(t.gold), {0, 0.31f, 0})->castShadows = false;
  SceneObject* turntable = CreateObject("Turntable", s);
  turntable->SetLayer(kVersusLayer);
  // Level with the pedestal's top, so whatever is put on the turntable with its feet at 0 stands
  // on the pedestal and turns with it.
  turntable->transform().SetLocalPosition({0, 0.3f, 0});
  turntable->transform().SetLocalEulerAngles({0, 180, 0});  // facing the camera
  screen->currentEnemy = PreviewFigure(&turntable->transform(), t);

  SceneObject* camObject = CreateObject("VersusCamera", s);
  // Framed so the figure stands between the two bands, above the name plate.
  camObject->transform().SetLocalPosition({0, 1.1f, -16.5f});
  // LookAt takes a world position, hence the stage's offset, and it depends on the camera's place,
  // so it comes after the move. Aiming at height 0.3, where the feet are, puts the figure in the
  // upper half of the view and leaves the lower half to the plate and the bottom band.
  camObject->transform().LookAt(kStagePosition + Vector3(0, 0.3f, 0));
  out.stageCamera = camObject->AddComponent<Camera>();
  out.stageCamera->depth = 3;
  out.stageCamera->fieldOfView = 32;
  out.stageCamera->cullingMask = 1u << kVersusLayer;
  out.stageCamera->clearFlags = CameraClearFlags::SolidColor;
  out.stageCamera->backgroundColor = t.ink;
  // Off from the start, so the stage costs no rendering until the camera is enabled; VersusStage
  // is given the camera and the view below.
  out.stageCamera->SetEnabled(false);

  auto* turn = root->AddComponent<VersusStage>();
  turn->turntable = turntable;
  turn->stageCamera = out.stageCamera;
  turn->screen = out.view;
}

// The pivot lies on the same screen edge as the anchors, so `height` grows inwards from the top or
// the bottom of the screen. The 12-unit strip is centred on the band's inner edge, half of it
// outside the band.
RectTransform* Band(const char* name, RectTransform* parent, bool top, float height, Color from, Color to) {
  RectTransform* band = RectTransform::Create(name, parent);
  band->Place({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {0, 0}, {0, height});
  ui::Paint(band, Color(1, 1, 1, 1))->sprite = PresentationArt::Gradient(from, to);
  RectTransform* edge = RectTransform::Create("Edge", band);
  edge->Place({0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 12});
  ui::Paint(edge, Color(1, 0.82f, 0.3f, 1));
  return band;
}

// Lays the four icons over a track so that the fill passes behind them. The icons and the bar are
// only wired here; their state comes from ProgressionBarController and ProgressionIcon.
ProgressionBarController* BuildLadder(RectTransform* band, const PresentationTuning& t) {
  RectTransform* bar = ui::Box("ProgressBar", band, {0.5f, 1}, {0, -40}, {940, 230}, {0.5f, 1});
  auto* ladder = bar->Object().AddComponent<ProgressionBarController>();
  RectTransform* track = ui::Box("Track", bar, {0.5f, 1}, {0, -80}, {760, 22});
  ui::Paint(track, Color(0, 0, 0, 0.35f), 11);
  RectTransform* fillRect = ui::Fill("Fill", track);
  Image* fill = ui::Paint(fillRect, t.gold);
  // A filled image is cut off by its fill amount instead of being resized, so its rectangle can
  // cover the whole track.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  ladder->fill = fill;
  for (int i = 0; i < 4; ++i) {
    // The track is 760 wide, so its ends are at -380 and 380 and a third of it is 253.3. The icons
    // stand at about -380, -127, 127 and 380, which means a fill of one third ends at the second
    // icon.
    RectTransform* slot = ui::Box("Stage" + std::to_string(i), bar, {0.5f, 1}, {-380 + i * 253.3f, -80}, {175, 175});
    // Added before its children because its own `normalSize` and `normalEnemyColor` set the size
    // and colour of the disc below.
    auto* icon = slot->Object().AddComponent<ProgressionIcon>();
    RectTransform* parent = ui::Box("IconParent", slot, {0.5f, 0.5f}, {0, 0}, {icon->normalSize, icon->normalSize});
    // The disc, face and picture hang from this object, while the tick, tags and name hang from
    // the slot. Scaling or hiding it therefore leaves the latter as they are.
    icon->iconParent = &parent->Object();
    icon->border = ui::Disc(parent, icon->normalEnemyColor);
    // The inset of 10 leaves that much of the border disc visible as a ring, so recolouring
    // `border` changes the ring alone.
    Image* face = ui::Disc(ui::Fill("Face", parent, 10), t.ink);
    face->raycastTarget = false;
    RectTransform* picture = ui::Fill("Icon", parent, 26);
    icon->icon = picture->Object().AddComponent<Image>();
    icon->icon->preserveAspect = true;
    icon->icon->sprite = PresentationArt::Silhouette();
    icon->icon->SetColor(Color::Lerp(t.opponent, Color(1, 1, 1, 1), 0.4f));
    RectTransform* check = ui::Box("Beaten", slot, {1, 0}, {-22, 22}, {64, 64});
    ui::Disc(check, t.go);
    ui::Write(ui::Fill("Mark", check), "\u2713", {48, t.text, TextAnchor::MiddleCenter, true, false});
    icon->defeatCheckIcon = &check->Object();
    RectTransform* marker = ui::Box("Current", slot, {0.5f, 1}, {0, 38}, {230, 52});
    ui::Paint(marker, t.gold, 20);
    // A tag reads on one line: the longer languages shrink it rather than spill onto a second.
    ui::WriteKey(ui::Fill("Label", marker, 4), "versus_next_opponent", {32, t.ink, TextAnchor::MiddleCenter, true, false})
        ->SetWrap(false);
    icon->currentEnemyIcon = &marker->Object();
    // This tag takes almost the same spot above the icon as the "Current" one, 40 units up against
    // 38, so showing both on one icon would make them overlap.
    RectTransform* crown = ui::Box("ChampionTitle", slot, {0.5f, 1}, {0, 40}, {150, 50});
    ui::Paint(crown, t.opponent, 18);
    ui::WriteKey(ui::Fill("Label", crown, 4), "main_final", {30, t.text, TextAnchor::MiddleCenter, true, false});
    icon->championTitle = &crown->Object();
    icon->enemyName = ui::Write(ui::Box("Name", slot, {0.5f, 0}, {0, -40}, {230, 56}), "", {36, t.text});
    icon->currentEnemyColor = t.gold;
    // Pushed from left to right, so an index in `icons` is also the position along the track.
    ladder->icons.push_back(icon);
  }
  return ladder;
}

// Before the first match: the three upgrades for sale.
void BuildUpgrades(RectTransform* panel, const PresentationTuning& t) {
  // Without the game's assets the panel stays empty and gets no shop component; the play and store
  // buttons are built by the caller and do not depend on it.
  if (!GameAssets::Loaded()) return;
  auto* shop = panel->Object().AddComponent<UpgradeScreen>();
  shop->gameStart = &GlobalManager::onGameStart;
  shop->upgrades = GameAssets::upgrades();
  const char* names[] = {"upgrade_speed", "upgrade_strength", "upgrade_special"};
  // Stops at whichever runs out first, the configs or the three names. The cards are centred at
  // -320, 0 and 320; at 290 wide they leave gaps of 30.
  for (size_t i = 0; i < shop->upgrades.size() && i < 3; ++i) {
    RectTransform* card = ui::Box(names[i], panel, {0.5f, 1}, {-320 + i * 320.0f, -20}, {290, 220}, {0.5f, 1});
    ui::Paint(card, t.inkEdge, 32);
    ui::Paint(ui::Fill("Face", card, 6), t.ink, 28);
    // Two buttons share a card: this one on the card itself, beside its UpgradeView, and another
    // on the mask that covers the card when the price is out of reach.
    auto* button = card->Object().AddComponent<Button>();
    (void)button;
    ui::WriteKey(ui::Box("Name", card, {0.5f, 1}, {0, -40}, {260, 56}), names[i], {40, t.text});
    auto* view = card->Object().AddComponent<UpgradeView>();
    view->currentLevelLabel = ui::Write(ui::Box("Level", card, {0.5f, 1}, {0, -100}, {260, 50}), "", {34, t.muted});
    RectTransform* price = ui::Box("Price", card, {0.5f, 0}, {0, 45}, {250, 64});
    ui::Paint(price, t.go, 24);
    view->currentPriceLabel = ui::Write(ui::Fill("Value", price, 4), "", {38, t.text});
    // The last child of the card, so it dims everything on it and lies on top for touches while it
    // is active.
    RectTransform* mask = ui::Fill("Unavailable", card);
    ui::Paint(mask, Color(0, 0, 0, 0.45f), 32);
    view->unavailableMask = &mask->Object();
    // A tap on a price the coins do not cover asks the coin keeper, whose refusal the pop-up shows.
    std::shared_ptr<UpgradeConfig> config = shop->upgrades[i];
    // The handler holds its own shared pointer, so the config lives as long as the button may be
    // tapped. The price is read at the tap, not now, and so follows the upgrade's level.
    mask->Object().AddComponent<Button>()->onClick += D0::FromCallable([config] { CoinsManager::CanBuy(config->currentPrice); });
    // Views go in the order of `upgrades`, so view i belongs to config i; with more than three
    // configs the list of views is the shorter one.
    shop->upgradeViews.push_back(view);
  }
}

}  // namespace

// Creates the objects and returns raw pointers to the parts other builders may need. The order
// inside is deliberate: canvas and view first, then the widgets from back to front with the pop-up
// last, then the stage that needs the view.
VersusScreens BuildVersusScreen(const PresentationTuning& t) {
  VersusScreens out;
  SceneObject* root = CreateObject("VersusScreen");
  out.screen = root->AddComponent<VersusScreen>();
  VersusScreen* screen = out.screen;

  auto* canvasRect = RectTransform::Create("VersusCanvas");
  // The root is a plain object, so the canvas is made without a parent and attached through its
  // transform; `false` keeps its local placement instead of its world one.
  canvasRect->transform().SetParent(&root->transform(), false);
  auto* canvas = canvasRect->Object().AddComponent<Canvas>();
  canvas->SetSortOrder(50);  // over the play screens, the curtains and the pause button
  canvasRect->Object().AddComponent<CanvasFit>();
  out.view = canvasRect->Object().AddComponent<UIView>();
  out.view->startHidden = true;
  out.view->hideAnimation.duration = 0.35f;
  screen->versusCanvas = out.view;

  RectTransform* top = Band("VersusTop", canvasRect, true, 470, t.versusTop, Color::Lerp(t.versusTop, t.ink, 0.6f));
  screen->currentTournament = ui::Write(ui::Box("Tournament", top, {0.5f, 1}, {-120, -110}, {720, 90}), "", {66, t.gold});
  RectTransform* stage = ui::Box("Stage", top, {0.5f, 1}, {-120, -200}, {720, 70});
  screen->currentStage = ui::Write(stage, "", {48, t.text});
  // Centred at 370 and 230 wide, the stake starts at 255. The titles beside it, 720 wide around
  // -120, end at 240, so the two do not touch.
  RectTransform* stake = ui::Box("TrophiesData", top, {0.5f, 1}, {370, -210}, {230, 330});
  screen->trophiesData = &stake->Object();
  RectTransform* trophyRect = ui::Box("TrophyToBeWon", stake, {0.5f, 1}, {0, -10}, {170, 215}, {0.5f, 1});
  auto* trophy = trophyRect->Object().AddComponent<TrophyView>();
  trophy->trophyImage = trophyRect->Object().AddComponent<Image>();
  screen->trophyToBeWon = trophy;
  ui::WriteKey(ui::Box("Label", stake, {0.5f, 0}, {0, 40}, {260, 90}), "versus_trophy_at_stake", {38, t.text})->SetWrap(true);

  RectTransform* badge = ui::Box("VsBadge", canvasRect, {0.5f, 0.5f}, {-340, 490}, {220, 220});
  ui::Disc(badge, t.gold);
  ui::Disc(ui::Fill("Inner", badge, 14), t.opponent);
  ui::WriteKey(ui::Fill("Label", badge), "versus_vs", {120, t.text});

  RectTransform* plate = ui::Box("OpponentPlate", canvasRect, {0.5f, 0.5f}, {0, -120}, {780, 150});
  ui::Paint(plate, t.opponent, 40);
  RectTransform* flag = ui::Box("Flag", plate, {0, 0.5f}, {90, 0}, {120, 90});
  screen->enemyFlag = flag->Object().AddComponent<Image>();
  screen->enemyFlag->SetColor(Color(1, 1, 1, 1));
  // The name covers -230 to 330 from the plate's middle. The flag, centred 90 in from the left
  // edge of a 780 plate, ends at -240, so a longer name shrinks to fit and does not run under it.
  screen->enemyName = ui::Write(ui::Box("Name", plate, {0.5f, 0.5f}, {50, 0}, {560, 120}), "", {76, t.text});
  // The whole plate is handed over, so hiding `enemyData` takes the flag and the name with it.
  screen->enemyData = &plate->Object();

  RectTransform* bottom = Band("VersusBottom", canvasRect, false, 760, Color::Lerp(t.ink, Color(0, 0, 0, 1), 0.3f), t.ink);
  out.ladder = BuildLadder(bottom, t);
  screen->progressBar = out.ladder;

  // 500 of the band's 760, measured from the bottom. The ladder's names end about 275 below the
  // band's top and the upgrade cards begin at 260 + 20 = 280, so there is little room to move
  // either.
  RectTransform* upgradeRect = ui::Box("UpgradeScreen", bottom, {0.5f, 0}, {0, 0}, {1040, 500}, {0.5f, 0});
  auto* upgradeView = upgradeRect->Object().AddComponent<UIView>();
  upgradeView->startHidden = true;
  upgradeView->showAnimation.slide = SlideEdge::Bottom;
  screen->upgradeScreen = upgradeView;
  RectTransform* upgrades = ui::Box("Upgrades", upgradeRect, {0.5f, 1}, {0, 0}, {1040, 240}, {0.5f, 1});
  BuildUpgrades(upgrades, t);
  // The style's numbers are text size 76 and corner radius 48. No handler is attached to the play
  // buttons here: VersusScreen gets the pointers, while the store button is wired below.
  screen->playButton = ui::ChunkyButton("PlayButton", upgradeRect, {0.5f, 0}, {140, 130}, {580, 180}, "common_play",
                                        {t.go, t.goBase, 76, 48});
  screen->storeButton = ui::ChunkyButton("StoreButton", upgradeRect, {0.5f, 0}, {-360, 130}, {280, 150},
                                         "versus_customize", {t.calm, t.calmBase, 44, 40});
  screen->storeButton->onClick += D0::Bind<&VersusScreen::GoToCustomization>(screen);

  RectTransform* bonus = ui::Box("BonusData", canvasRect, {0.5f, 0.5f}, {0, -480}, {900, 140});
  ui::WriteKey(bonus, "versus_bonus_stage", {90, t.gold});
  screen->bonusData = &bonus->Object();
  bonus->Object().SetActive(false);
  // Its parent is the band and not the upgrade area, so it can be shown while that view is hidden.
  // It covers much of the same ground as the ordinary play button, so the two are not meant to be
  // up together; this one starts inactive.
  screen->playButtonBonusStage = ui::ChunkyButton("PlayBonusButton", bottom, {0.5f, 0}, {0, 150}, {620, 180}, "common_play",
                                                  {t.gold, t.warmBase, 76, 48});
  screen->playButtonBonusStage->Object().SetActive(false);
  // Last, over the whole canvas, so its dimming takes every touch until OK; only while the upgrades show.
  ui::CannotBuyPopUp(canvasRect, "Versus", {t.gold, t.ink, t.text, {t.go, t.goBase, 48, 36}})->screen = upgradeView;


  auto* animator = canvasRect->Object().AddComponent<Animator>();
  animator->LoadController("animation/versus.json");
  screen->transitionAnimator = animator;

  // Comes after the canvas because it reads `out.view`, and before the return because it sets
  // `out.stageCamera`.
  BuildStage(root, screen, out, t);
  return out;
}

}  // namespace netkick::scenes
