/*
 * Assembles everything the tutorial lessons need and wires it together, then returns the lessons
 * component. One root object holds the events, the two step lists and the lessons; markers, canvas
 * and example arc are separate objects that the lessons reach through pointers set here. Step
 * lists hold the events, and the return and movement events call into the lessons, which have the
 * hints, targets and arc to work with. The visual parts are built first because the wiring at the
 * end needs their addresses, and they start out hidden.
 */
#include "scenes/match/TutorialBuilder.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/match/ScoreController.h"
#include "game/tutorial/ActionSO.h"
#include "game/tutorial/GameplayManagerTutorial.h"
#include "game/tutorial/GameplayTutorial.h"
#include "game/tutorial/GameplayTutorialHelper.h"
#include "game/tutorial/GameplayTutorialManager.h"
#include "game/tutorial/LaunchRendererTutorial.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/UiKit.h"

namespace netkick::scenes {
namespace {

using namespace engine;
using Tarnel::Utilities::ActionSO;
using D0 = Delegate<void()>;

// The lesson events live as long as the scene: the step lists and the lessons hold them.
class TutorialEvents : public Component {
 public:
  // The step lists and the lessons keep the addresses of these members, so the component must not
  // be copied or replaced while they are in use.
  ActionSO serve{"ServeTutorial"}, returnBall{"ReturnBallTutorial"}, movement{"MovementTutorial"};
  bool WantsUpdate() const override { return false; }
};

const Color kInk(0.07f, 0.1f, 0.16f, 0.82f);
const Color kGold(1.0f, 0.82f, 0.25f, 1);

// A flat ring on the sand: where the lesson asks the ball to go.
SceneObject* CourtMarker(const char* name, Vector3 at, Color color) {
  SceneObject* o = CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<MeshRenderer>(Primitives::Cylinder(0.75f, 0.02f, 32), Material::Unlit(color))->castShadows = false;
  SceneObject* inner = CreateObject("Inner", &o->transform());
  // Both cylinders are 0.02 thick, so this small lift is what puts the white centre's top face
  // above the coloured one's.
  inner->transform().SetLocalPosition(Vector3(0, 0.005f, 0));
  inner->AddComponent<MeshRenderer>(Primitives::Cylinder(0.45f, 0.02f, 32), Material::Unlit(Color(1, 1, 1, 0.9f)))->castShadows = false;
  o->SetActive(false);
  return o;
}

// A dark band with a lesson's title and hint, its middle `y` canvas units below the top of the screen.
RectTransform* Caption(const char* name, RectTransform* canvas, float y, const char* title, const char* hint) {
  // Anchored to the top centre, so y counts downwards: 610 with a height of 230 covers 495 to 725
  // units below the top edge. The title hangs from the band's top and the hint stands on its
  // bottom, so a change of height moves them apart or together.
  RectTransform* band = ui::Box(name, canvas, {0.5f, 1}, {0, -y}, {980, 230});
  ui::Paint(band, kInk, 36);
  ui::TextStyle big;
  big.size = 58;
  big.color = kGold;
  ui::WriteKey(ui::Box("Title", band, {0.5f, 1}, {0, -70}, {920, 90}), title, big);
  ui::TextStyle small;
  small.size = 40;
  small.bold = false;
  ui::WriteKey(ui::Box("Hint", band, {0.5f, 0}, {0, 62}, {920, 80}), hint, small);
  return band;
}

}  // namespace

GameplayTutorial* BuildGameplayTutorial(ScoreController* score, EnemyBehaviour* enemy) {
  SceneObject* root = CreateObject("GameplayTutorial");
  auto* events = root->AddComponent<TutorialEvents>();
  auto* keeper = root->AddComponent<GameplayManagerTutorial>();
  keeper->_canPersistData = true;
  // The lessons are split over two lists: this one holds the return and then the movement, while
  // the serve stands alone in the manager's list below.
  keeper->_tutorialEvents = {&events->returnBall, &events->movement};
  auto* steps = root->AddComponent<Tarnel::GameplayTutorialManager>();
  steps->_tutorialEvents = {&events->serve};

  // ---- on the court: the serve's target in the opponent's half, the return's beside it
  SceneObject* serveAim = CourtMarker("TutorialServeTarget", Vector3(0, 0.03f, 4.2f), kGold);
  SceneObject* returnAim = CourtMarker("TutorialReturnTarget", Vector3(-1.2f, 0.03f, 4.8f), Color(0.3f, 0.9f, 1, 1));

  // ---- on the screen
  SceneObject* canvasObject = MakeCanvas("TutorialCanvas", 20);
  RectTransform* canvas = RectTransform::Of(*canvasObject);

  // Each hint fills the canvas and is switched as a whole, so its caption needs no handling of its
  // own.
  RectTransform* swipe = ui::Fill("SwipeTutorial", canvas);
  Caption("ServeCaption", swipe, 610, "tutorial_serve", "tutorial_serve_aim");
  swipe->Object().SetActive(false);

  RectTransform* shoot = ui::Fill("ShootTutorial", canvas);
  Caption("ReturnCaption", shoot, 610, "tutorial_return", "tutorial_return_hint");
  shoot->Object().SetActive(false);

  // The hand drawing the swipe, shown with either hint.
  RectTransform* stroke = ui::Fill("SwipeStroke", canvas);
  // Measured from the bottom centre of the screen: the stroke runs 350 units straight up. The
  // start, line and hand boxes share that anchor and begin at strokeFrom, so the same numbers can
  // serve the helper later.
  const Vector2 strokeFrom(0, 430), strokeTo(0, 780);
  // Never painted; it only marks where the stroke begins.
  RectTransform* start = ui::Box("StartingPoint", stroke, {0.5f, 0}, strokeFrom, {10, 10});
  RectTransform* line = ui::Box("HintLine", stroke, {0.5f, 0}, strokeFrom, {18, 10});
  ui::Paint(line, Color(1, 1, 1, 0.9f), 9);
  RectTransform* hand = ui::Box("Hand", stroke, {0.5f, 0}, strokeFrom, {150, 150});
  ui::Disc(hand, Color(1, 1, 1, 0.35f));
  // The finger is 150 long and set 75 down, so its top end meets the hand's middle, where the
  // fingertip sits. The hand's own position is therefore the point that touches the line.
  ui::Paint(ui::Box("Finger", hand, {0.5f, 0.5f}, {0, -75}, {64, 150}), Color(1, 1, 1, 0.95f), 32);
  ui::Disc(ui::Box("Fingertip", hand, {0.5f, 0.5f}, {0, 0}, {86, 86}), Color(1, 1, 1, 0.95f));
  stroke->Object().SetActive(false);

  // The movement view: its content sits over the ball's landing marker.
  RectTransform* movement = ui::Fill("MovementView", canvas);
  auto* movementView = movement->Object().AddComponent<UIView>();
  // This view starts hidden through its own flag and its object stays active, unlike the hints
  // above.
  movementView->startHidden = true;
  // The box has no size and serves as a point: moving it carries the tap mark along, while the
  // caption, a child of the view, stays where it is.
  RectTransform* content = ui::Box("MovementContent", movement, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* tap = ui::Box("TapHere", content, {0.5f, 0.5f}, {0, 0}, {170, 170});
  ui::Disc(tap, Color(kGold.r, kGold.g, kGold.b, 0.45f));
  ui::Disc(ui::Box("Dot", tap, {0.5f, 0.5f}, {0, 0}, {70, 70}), Color(1, 1, 1, 0.95f));
  Caption("MoveCaption", movement, 610, "tutorial_move", "tutorial_move_hint");

  auto* lessons = root->AddComponent<GameplayTutorial>();
  lessons->_scoreController = score;
  lessons->_manager = keeper;
  lessons->_serveTutorialEvent = &events->serve;
  lessons->_returnBallTutorialEvent = &events->returnBall;
  lessons->_movementTutorialEvent = &events->movement;
  // Only the return and movement events are bound to a lesson here; the serve event is just handed
  // over as a pointer. Both bindings keep the raw lessons pointer, which sits on the same root as
  // the events.
  events->returnBall.Subscribe(D0::Bind<&GameplayTutorial::InitReturnBallTutorial>(lessons));
  events->movement.Subscribe(D0::Bind<&GameplayTutorial::InitMovementTutorial>(lessons));
  lessons->startingPoint = start;
  lessons->followingPoint = hand;
  lessons->lineRenderer = line;
  lessons->swipeTutorial = &swipe->Object();
  lessons->shootTutorial = &shoot->Object();
  // The serve and swipe targets are one and the same marker, so showing or hiding it through
  // either pointer affects both.
  lessons->targetTutorialServe = serveAim;
  lessons->targetTutorialSwipe = serveAim;
  lessons->returnTarget = returnAim;
  lessons->_movementView = movementView;
  lessons->_movementContent = content;
  // Slow enough to read the hint and find the ball, quick enough to still feel like play.
  lessons->_slowTime = 0.4f;

  lessons->strokeHint = &stroke->Object();
  // The helper sits on the stroke it animates, and takes the same two end points the boxes were
  // placed with; keep them in step if the stroke is moved.
  auto* helper = stroke->Object().AddComponent<GameplayTutorialHelper>();
  helper->_gamePlayTutorial = lessons;
  helper->line = &line->Object();
  helper->hand = hand;
  helper->from = strokeFrom;
  helper->to = strokeTo;

  // The example serve's arc, ending on the serve's target.
  SceneObject* arcObject = CreateObject("TutorialArc");
  auto* arcLine = arcObject->AddComponent<LineRenderer>();
  arcLine->startWidth = 0.16f;
  arcLine->endWidth = 0.1f;
  auto blended = Material::Transparent(Color(1, 1, 1, 1));
  // The arc is a thin strip that may be seen from either side.
  blended->doubleSided = true;
  arcLine->material = blended;
  // Only the line is disabled, not its object, so the arc component added next stays active.
  arcLine->SetEnabled(false);
  auto* arc = arcObject->AddComponent<LaunchRendererTutorial>();
  arc->lineVisual = arcLine;
  arc->lineModifier = 2;
  // All bits set, so no layer is masked out.
  arc->_layerMask = ~0u;
  arc->targetTutorial = serveAim;
  lessons->demonstrationArc = arc;

  // A null score is accepted: the lessons then hold null and only this wiring back is skipped.
  // Otherwise the score controller gets the very swipe hint and serve marker that the lessons use,
  // so either side can switch them.
  if (score) {
    score->tutorialObject = &swipe->Object();
    score->targetTutorial = serveAim;
  }
  (void)enemy;
  return lessons;
}

}  // namespace netkick::scenes
