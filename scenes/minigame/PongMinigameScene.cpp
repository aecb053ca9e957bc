/*
 * Builds the bonus stage, where the player kicks a ball into barrels for coins. The tuning is read
 * from a JSON file and checked while it is read, and the court it names is built next; if either
 * step raises a data error the scene falls back to a bare sky. After that the camera, player,
 * ball, barrels, screens and music are made from the same tuning, and the rules object receives
 * the kicks and the barrels. The builders only create and wire objects; play itself is left to the
 * components they add.
 */
#include "scenes/minigame/PongMinigameScene.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/data/DataReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterConfig.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicPlayer.h"
#include "game/characters/CharacterCustomizer2.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/minigame/PongBall.h"
#include "game/minigame/PongBarrel.h"
#include "game/minigame/PongController.h"
#include "game/minigame/PongFinalScreen.h"
#include "game/minigame/PongPlayer.h"
#include "game/minigame/PongUI.h"
#include "scenes/GameAssets.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/match/BallBuilder.h"
#include "scenes/match/CourtView.h"
#include "scenes/match/MatchScene.h"
#include "scenes/match/MatchSceneKickoff.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/MatchEndBuilder.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/UiKit.h"
#include "scenes/menu/MenuStyle.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// One barrel of the stage as the file lists it. Load refuses negative coins, so a spot that comes
// out of it holds 0 or more.
struct PongBarrelSpot {
  PongBarrelTypes type = PongBarrelTypes::red;
  int coins = 0;
  Vector3 position{0};
};

// The stage's settings. The values given to the fields here are only starting values: Load
// overwrites them from the file, so changing the 7 chances here does not change a stage that loads
// properly.
struct PongTuning {
  static constexpr const char* kFile = "scenes/pong.json";
  std::string court;
  int chances = 7;
  Vector3 initialPosition{0, 0.5f, -3};
  // These three go to the ball, while barrelRadius and barrelTall below shape the barrels' meshes
  // and colliders. The two sets are read separately and nothing here keeps them in step, so a
  // change in barrel size may call for a change in both.
  float barrelHeight = 1, barrelWidth = 1, threshHold = 2;
  std::string playerModel;
  Vector3 playerPosition{0};
  float playerRotationY = 0;
  Vector3 cameraPosition{0}, cameraLookAt{0};
  float fieldOfView = 52;
  float barrelRadius = 0.45f, barrelTall = 1;
  Color red, golden, hoop;
  std::string kickSound, bucketSound, scoreSound, missSound, music;
  std::vector<PongBarrelSpot> barrels;

  static PongTuning Load() {
    DataReader d = DataReader::Load(kFile);
    PongTuning t;
    t.court = d.String("court");
    t.chances = d.Int("chances");
    // One kick is the least the stage accepts; 0 or a negative number fails the load.
    if (t.chances < 1) d.Fail("chances", "must be at least 1");
    t.initialPosition = d.Vec3("initialPosition");
    t.barrelHeight = d.Float("barrelHeight");
    t.barrelWidth = d.Float("barrelWidth");
    t.threshHold = d.Float("threshHold");
    DataReader p = d.Object("player");
    t.playerModel = p.String("model");
    t.playerPosition = p.Vec3("position");
    t.playerRotationY = p.Float("rotationY");
    DataReader c = d.Object("camera");
    t.cameraPosition = c.Vec3("position");
    t.cameraLookAt = c.Vec3("lookAt");
    t.fieldOfView = c.Float("fieldOfView");
    DataReader b = d.Object("barrel");
    t.barrelRadius = b.Float("radius");
    t.barrelTall = b.Float("height");
    // Written as "not above 0" rather than "0 or less" so that a NaN is refused too, since every
    // comparison with NaN is false. Both numbers size the meshes and the colliders.
    if (!(t.barrelRadius > 0) || !(t.barrelTall > 0)) b.Fail("radius", "the barrel's radius and height must be above 0");
    t.red = b.Color("red");
    t.golden = b.Color("golden");
    t.hoop = b.Color("hoop");
    DataReader s = d.Object("sounds");
    t.kickSound = s.String("kick");
    t.bucketSound = s.String("bucket");
    t.scoreSound = s.String("score");
    t.missSound = s.String("miss");
    // The one sound read with a fallback, so a file without a music entry still loads.
    t.music = s.String("music", "");
    for (const DataReader& e : d.Array("barrels")) {
      PongBarrelSpot spot;
      // Only the two words in this table are mapped to a barrel type; a new type needs an entry
      // here and a colour in BuildBarrel.
      spot.type = e.Enum<PongBarrelTypes>("type", {{"red", PongBarrelTypes::red}, {"golden", PongBarrelTypes::golden}});
      spot.coins = e.Int("coins");
      if (spot.coins < 0) e.Fail("coins", "must not be negative");
      spot.position = e.Vec3("position");
      t.barrels.push_back(spot);
    }
    // Without barrels there would be nothing to score on, so an empty list counts as a data error
    // and not as an empty stage.
    if (t.barrels.empty()) d.Fail("barrels", "the bonus stage needs at least one barrel");
    return t;
  }
};

// The position is set before LookAt, because the direction to the target is worked out from where
// the camera stands.
Camera* BuildPongCamera(const PongTuning& t) {
  SceneObject* o = CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition(t.cameraPosition);
  o->transform().LookAt(t.cameraLookAt);
  Camera* cam = o->AddComponent<Camera>();
  cam->fieldOfView = t.fieldOfView;
  cam->farClipPlane = 400;
  return cam;
}

// The user's model (dressed from the save by the model builder) on a stand of its own: no body
// in physics, the kick is the ball's.
PongPlayer* BuildPongPlayer(const PongTuning& t) {
  // The character templates are registered only if none are there yet, so the stage also works
  // when no earlier scene has done it, and they are not registered twice.
  if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
  SceneObject* root = CreateObject("Player");
  root->transform().SetPositionAndRotation(t.playerPosition, EulerDegrees(0, t.playerRotationY, 0));
  SceneObject* animated = CreateObject("Animated", &root->transform());
  auto* animator = animated->AddComponent<Animator>();
  animator->SetReadNodes({});  // only looked at: the kick is the ball's
  SceneObject* model = Resources::Instantiate(CharacterConfig::kTemplateFolder + t.playerModel, &animated->transform());
  // A model that could not be made and a model without a CharacterPrefab end the same way: prefab
  // is null and the error is logged. The player is still returned, with an animator that has no
  // controller, so the rest of the stage goes on being built.
  if (CharacterPrefab* prefab = model ? model->GetComponent<CharacterPrefab>() : nullptr)
    animator->SetController(prefab->controller);
  else
    Console::Error("Bonus stage: the user's character has no model '" + t.playerModel + "'");
  auto* player = root->AddComponent<PongPlayer>();
  player->animator = animator;
  return player;
}

// Takes the same ball body, hit burst and shadow builders the court's settings feed, then adds the
// bonus stage's own PongBall and gives it its parts, measures and sounds.
PongBall* BuildPongBall(const CourtSetting& court, const PongTuning& t) {
  BallBody made = BuildBallBody(court.court);
  made.object->transform().SetPosition(t.initialPosition);
  // A kinematic body is not moved by gravity, so the ball rests at its start point in the air
  // instead of dropping as soon as physics runs.
  made.body->SetKinematic(true);
  auto* ball = made.object->AddComponent<PongBall>();
  ball->rigidBody = made.body;
  ball->audioSource = made.audio;
  ball->hitEffect = BuildBallHitBurst(court.court, &made.object->transform());
  // The same point the ball was placed at above; the two must agree so that the ball's idea of its
  // start matches where it first stands.
  ball->initialPosition = t.initialPosition;
  ball->barrelHeight = t.barrelHeight;
  ball->barrelWidth = t.barrelWidth;
  ball->threshHold = t.threshHold;
  ball->kickSound = AudioClip::Load(t.kickSound);
  ball->bucketSound = AudioClip::Load(t.bucketSound);
  ball->scoreSound = AudioClip::Load(t.scoreSound);
  ball->missSound = AudioClip::Load(t.missSound);
  ball->shadow = BuildBallShadow(court.court);
  return ball;
}

// Makes a coloured mesh as a child object, with a material of its own. The position is local to
// the parent, so a part moves along with its barrel. The renderer is returned for callers that
// want to change it, as the barrel's mouth does.
MeshRenderer* Solid(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color, Vector3 at) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o->AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
}

// A barrel: its body (tagged "PongBucket") with two hoops, the dark mouth, the trigger over the
// mouth (tagged "PongTarget") and its "+coins" label on the screen canvas.
PongBarrel* BuildBarrel(const PongTuning& t, const PongBarrelSpot& spot, size_t index, RectTransform* labels) {
  // Everything below is measured from the barrel's foot: the root stands at the spot from the file
  // and the parts are raised by shares of h. With a radius of 0.45 and a height of 1 the staves
  // are centred at 0.5 and the hoops at 0.18 and 0.82.
  const float r = t.barrelRadius, h = t.barrelTall;
  SceneObject* root = CreateObject("Barrel" + std::to_string(index + 1));
  root->transform().SetPosition(spot.position);
  SceneObject* body = CreateObject("Body", &root->transform());
  body->SetTag(PongBarrel::kBucketTag);
  auto* box = body->AddComponent<BoxCollider>();
  // A box stands in for the round barrel, drawn in by a tenth so that its corners stick out less:
  // a radius of 0.45 gives sides of 0.81 instead of 0.9.
  box->SetSize(Vector3(2 * r * 0.9f, h, 2 * r * 0.9f));
  box->SetCenter(Vector3(0, h / 2, 0));
  const Color face = spot.type == PongBarrelTypes::golden ? t.golden : t.red;
  Solid("Staves", &body->transform(), Primitives::Cylinder(r, h, 28), face, Vector3(0, h / 2, 0));
  for (float at : {0.18f, 0.82f}) Solid("Hoop", &body->transform(), Primitives::Cylinder(r * 1.04f, 0.07f, 28), t.hoop, Vector3(0, h * at, 0));
  // Raised 0.005 above the top of the staves, since two surfaces at the same height would flicker
  // against each other.
  auto* mouth = Solid("Mouth", &body->transform(), Primitives::Disc(r * 0.85f, 28), Color(0.1f, 0.07f, 0.05f, 1), Vector3(0, h + 0.005f, 0));
  mouth->castShadows = false;
  // The ball scores crossing the air over the mouth on its way down.
  SceneObject* target = CreateObject("Target", &root->transform());
  target->SetTag(PongBarrel::kTargetTag);
  auto* trigger = target->AddComponent<BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetSize(Vector3(1.8f * r, 0.9f, 1.8f * r));
  // Half the trigger's 0.9 height is 0.45, so its lower face lies exactly on the rim: for a barrel
  // 1 high it fills the air from 1.0 to 1.9. Change the height and this offset together, or the
  // trigger will sink into the body or float clear of it.
  trigger->SetCenter(Vector3(0, h + 0.45f, 0));

  // The label belongs to the canvas and not to the barrel's object, so it does not follow the
  // barrel by itself. The barrel gets pointers to the label and its text, which starts out blank.
  RectTransform* label = ui::Box("BarrelCoins" + std::to_string(index + 1), labels, {0, 0}, {0, 0}, {260, 110});
  Text* text = ui::Write(label, "", {84, t.golden, TextAnchor::MiddleCenter, true, false});
  auto* barrel = root->AddComponent<PongBarrel>();
  barrel->type = spot.type;
  barrel->coins = spot.coins;
  barrel->coinsCanvas = &label->Object();
  barrel->coinsText = text;
  return barrel;
}

ui::ButtonStyle GoldButton(const PresentationTuning& p) {
  ui::ButtonStyle s;
  s.face = p.gold;
  // The base is the face colour taken 35 percent of the way to black, so a channel of 1.0 becomes
  // 0.65 and the button's edge always matches its gold.
  s.base = Color::Lerp(p.gold, Color(0, 0, 0, 1), 0.35f);
  return s;
}

// The kicks left in the top corner, the hint under it and, until the game starts, the title
// with the play button.
PongUI* BuildPanel(RectTransform* root, const PresentationTuning& p) {
  // Builds two separate branches under the root: the panel with the kicks left and the hint, and
  // the start screen with the title. PongUI sits on the first and holds pointers into both.
  RectTransform* panelRect = ui::Fill("PongPanel", root);
  auto* panel = panelRect->Object().AddComponent<PongUI>();

  RectTransform* chances = ui::Box("Chances", panelRect, {0, 1}, {40, -160}, {340, 120}, {0, 1});
  ui::Paint(chances, Color(p.ink.r, p.ink.g, p.ink.b, 0.85f), 56);
  ui::Disc(ui::Box("BallIcon", chances, {0, 0.5f}, {64, 0}, {84, 84}), Color::FromHex(0xFFD21F));
  panel->chancesText = ui::Write(ui::Box("Value", chances, {1, 0.5f}, {-30, 0}, {200, 100}, {1, 0.5f}), "x0",
                                 {64, Color(1, 1, 1, 1), TextAnchor::MiddleRight});
  ui::WriteKey(ui::Box("Label", chances, {0.5f, 0}, {0, -34}, {340, 50}), "pong_kicks_left", {34, p.gold});
  // Hidden while the title is up; the panel brings it back with its other children when the game
  // starts.
  chances->Object().SetActive(false);

  // Inside a holder: the panel shows its children when the game starts, and the hint must stay
  // hidden once it has gone.
  RectTransform* holder = ui::Fill("HintHolder", panelRect);
  RectTransform* hint = ui::Box("CallToAction", holder, {0.5f, 0}, {0, 470}, {920, 150});
  ui::Paint(hint, Color(p.ink.r, p.ink.g, p.ink.b, 0.8f), 60);
  ui::WriteKey(ui::Fill("Text", hint, 20), "pong_call_to_action", {50, Color(1, 1, 1, 1)});
  panel->callToAction = &hint->Object();

  // A sibling of the panel and not a child of it, so showing the panel's children does not bring
  // the title back. Being made later, it also lies over the panel.
  RectTransform* start = ui::Fill("PongStart", root);
  ui::Paint(start, Color(0, 0, 0, 0.35f));
  RectTransform* plate = ui::Box("TitlePlate", start, {0.5f, 0.5f}, {0, 260}, {900, 380});
  ui::Paint(plate, Color(p.ink.r, p.ink.g, p.ink.b, 0.92f), 60);
  ui::WriteKey(ui::Box("Title", plate, {0.5f, 1}, {0, -90}, {860, 120}), "pong_title", {96, p.gold});
  ui::WriteKey(ui::Box("Golden", plate, {0.5f, 0}, {0, 100}, {860, 120}), "pong_golden_hint", {46, Color(1, 1, 1, 1)});
  Button* play = ui::ChunkyButton("PlayBonusButton", start, {0.5f, 0.5f}, {0, -120}, {620, 180}, "common_play", GoldButton(p));
  panel->playButton = play;
  panel->startPanel = &start->Object();
  return panel;
}

// One line of the end card: a coloured dot, a translated label and a number. Only the number's
// text is returned, because it is the one part the final screen has to change; it reads 0 until
// then.
Text* TallyRow(RectTransform* card, const char* name, const std::string& key, float y, Color dot, const PresentationTuning& p) {
  RectTransform* row = ui::Box(name, card, {0.5f, 1}, {0, y}, {760, 100});
  ui::Disc(ui::Box("Dot", row, {0, 0.5f}, {40, 0}, {60, 60}), dot);
  ui::WriteKey(ui::Box("Label", row, {0, 0.5f}, {100, 0}, {480, 90}, {0, 0.5f}), key, {46, Color(1, 1, 1, 1), TextAnchor::MiddleLeft});
  return ui::Write(ui::Box("Value", row, {1, 0.5f}, {-20, 0}, {180, 90}, {1, 0.5f}), "0",
                   {58, p.gold, TextAnchor::MiddleRight});
}

// Builds the win or the lose screen, which share one layout and differ in name, title and title
// colour. The type is stored on the component so each of the two can tell which result it stands
// for.
void BuildFinalScreen(RectTransform* root, FinalScreenType type, const PongTuning& t, const PresentationTuning& p) {
  const bool win = type == FinalScreenType::Win;
  RectTransform* screen = ui::Fill(win ? "PongWin" : "PongLose", root);
  ui::Paint(screen, Color(0, 0, 0, 0.45f));
  RectTransform* card = ui::Box("Card", screen, {0.5f, 0.5f}, {0, 60}, {880, 980});
  ui::Paint(card, Color(p.ink.r, p.ink.g, p.ink.b, 0.95f), 60);
  ui::WriteKey(ui::Box("Title", card, {0.5f, 1}, {0, -100}, {840, 130}), win ? "pong_win_title" : "pong_lose_title",
               {92, win ? p.gold : Color(1, 1, 1, 1)});
  auto* final = screen->Object().AddComponent<PongFinalScreen>();
  final->screenType = type;
  // The rows are 100 high and 120 apart, which leaves 20 between them. The dots use the barrels'
  // own colours from the tuning, so the tally matches what was seen on the court.
  final->goldenBarrels = TallyRow(card, "Golden", "pong_golden_barrels", -250, t.golden, p);
  final->redBarrels = TallyRow(card, "Red", "pong_red_barrels", -370, t.red, p);
  final->misses = TallyRow(card, "Misses", "pong_misses", -490, p.calm, p);
  RectTransform* coins = ui::Box("Coins", card, {0.5f, 1}, {0, -650}, {760, 130});
  ui::Paint(coins, Color(1, 1, 1, 0.08f), 40);
  RectTransform* coin = ui::Box("CoinIcon", coins, {0, 0.5f}, {70, 0}, {90, 90});
  ui::Disc(coin, p.gold);
  ui::WriteKey(ui::Box("Label", coins, {0, 0.5f}, {140, 0}, {400, 90}, {0, 0.5f}), "pong_coins_earned",
               {46, Color(1, 1, 1, 1), TextAnchor::MiddleLeft});
  final->coinsEarned = ui::Write(ui::Box("Value", coins, {1, 0.5f}, {-30, 0}, {200, 100}, {1, 0.5f}), "0",
                                 {70, p.gold, TextAnchor::MiddleRight});
  final->coinsImage = &coin->Object();
  final->nextLevelButton = ui::ChunkyButton("NextMatchButton", card, {0.5f, 0}, {0, 130}, {680, 170}, "pong_next", GoldButton(p));
}

// The match's own theme, so the lap of honour sounds like the beach it is played on.
void BuildPongMusic(const PongTuning& t) {
  SceneObject* music = CreateObject("PongMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->outputGroup = "Music";
  auto* player = music->AddComponent<MusicPlayer>();
  player->_audioSource = source;
  player->_music = Tarnel::AudioLibrary::Music(t.music);
}

}  // namespace

// Reads the whole tuning file and throws the result away; the checks inside Load are the point. A
// data error is not caught here and goes on to the caller. The court is not built, so only its
// name is read.
void CheckPongMinigameData() { PongTuning::Load(); }

void BuildPongMinigameScene(Scene&) {
  EnsureRunManagers(MenuStyle::Load());
  // Made only when no GlobalManager is there yet, so one brought along from an earlier scene keeps
  // its state. A new one gets the game data only if the assets have been loaded.
  if (!GlobalManager::instance) {
    auto* hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    if (GameAssets::Loaded()) hub->designerGameData = GameAssets::gameData();
  }
  // Declared outside the try block because the rest of the function needs them. The tuning has to
  // load first, since it holds the name of the court.
  PongTuning t;
  CourtSetting court;
  try {
    t = PongTuning::Load();
    court = BuildCourtSetting(t.court);
  } catch (const DataError& e) {
    Console::Error(std::string("Bonus stage not built: ") + e.what());
    // Leaves the scene with a sky and the managers made above, but no camera, ball or rules from
    // this function; the log says why.
    BuildSkyOnly();
    return;
  }
  const PresentationTuning look = PresentationTuning::Load();
  BuildPongCamera(t);
  CreateObject("GameManager")->AddComponent<GameManager>();
  CreateObject("InputManager")->AddComponent<InputManager>();

  SceneObject* canvasObject = MakeCanvas("PongCanvas", 30);
  RectTransform* root = RectTransform::Of(*canvasObject);
  // Made first under the root, so the panel and the end screens added later lie over the barrels'
  // labels.
  RectTransform* labels = ui::Fill("BarrelLabels", root);
  Canvas* flights = MakeCanvas("PongFlights", 60)->GetComponent<Canvas>();

  BuildPongPlayer(t);
  BuildPongBall(court, t);
  auto* rules = CreateObject("PongController")->AddComponent<PongController>();
  rules->chances = t.chances;
  // The barrels reach the rules in the order of the file, and index 0 becomes "Barrel1" in the
  // object names.
  for (size_t i = 0; i < t.barrels.size(); ++i) rules->barrels.push_back(BuildBarrel(t, t.barrels[i], i, labels));

  BuildPanel(root, look);
  BuildFinalScreen(root, FinalScreenType::Win, t, look);
  BuildFinalScreen(root, FinalScreenType::Lose, t, look);
  BuildCoinCounter(root, flights, look);
  BuildPongMusic(t);
  // Added last, when the ball, the rules and the screens are all in the scene.
  CreateObject("CareerMatch")->AddComponent<MatchSceneKickoff>();
}

}  // namespace netkick::scenes
