/*
 * Reads the court's data file into a CourtTuning and checks the values on the way. Read hands each
 * section to its own reader function, and these use Above, AtLeast and Layer for the common
 * limits. A failed check throws through DataReader, naming the key, so a caller gets a complete
 * tuning or an exception. Checks that compare two fields need the first one read already, so the
 * order of some lines matters.
 */
#include "scenes/match/CourtTuning.h"

#include <fmt/format.h>

#include "engine/data/DataReader.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/match/ParticleLook.h"

namespace netkick::scenes {
namespace {

using engine::DataReader;

// The limit itself is refused: with a minimum of 0, a value of 0 fails. The test is written as a
// negation so that NaN, for which every comparison is false, fails as well.
float Above(const DataReader& d, const std::string& key, float minimum) {
  float v = d.Float(key);
  if (!(v > minimum)) d.Fail(key, fmt::format("must be above {}, found {}", minimum, v));
  return v;
}

// Like Above, but the limit itself passes, for values where 0 is a usable setting such as drag or
// a delay.
float AtLeast(const DataReader& d, const std::string& key, float minimum) {
  float v = d.Float(key);
  if (!(v >= minimum)) d.Fail(key, fmt::format("must be at least {}, found {}", minimum, v));
  return v;
}

// Layer 0 is refused along with negative numbers, and the highest accepted value is kLayerCount -
// 1.
int Layer(const DataReader& d, const std::string& key) {
  int v = d.Int(key);
  if (v < 1 || v >= engine::kLayerCount) d.Fail(key, fmt::format("must be a layer from 1 to {}, found {}", engine::kLayerCount - 1, v));
  return v;
}

void ReadCourt(const DataReader& d, CourtLook& c) {
  c.groundSize = d.Vec2("groundSize");
  if (!(c.groundSize.x > 0 && c.groundSize.y > 0)) d.Fail("groundSize", "both sides must be above 0");
  c.sand = d.Color("sand");
  // Must not be 0, since BuildGround divides the ground size by it.
  c.sandTiling = Above(d, "sandTiling", 0);
  c.line = d.Color("line");
  c.lineWidth = Above(d, "lineWidth", 0);
}

void ReadNet(const DataReader& d, NetTuning& n) {
  n.netHeight = Above(d, "netHeight", 0);
  n.width = Above(d, "width", 0);
  n.thickness = Above(d, "thickness", 0);
  n.postRadius = Above(d, "postRadius", 0);
  n.mesh = d.Color("mesh");
  n.band = d.Color("band");
  n.post = d.Color("post");
  // A margin of 0 is allowed and makes the zone exactly as tall as the net; the thickness must be
  // above 0 because it is a side of the zone's box.
  n.badzoneMargin = AtLeast(d, "badzoneMargin", 0);
  n.badzoneThickness = Above(d, "badzoneThickness", 0);
}

void ReadBall(const DataReader& d, BallTuning& b) {
  b.scale = Above(d, "scale", 0);
  b.mass = Above(d, "mass", 0);
  b.bounciness = AtLeast(d, "bounciness", 0);
  b.friction = AtLeast(d, "friction", 0);
  b.drag = AtLeast(d, "drag", 0);
  b.playerServePosition = d.Vec3("playerServePosition");
  b.enemyServePosition = d.Vec3("enemyServePosition");
  b.minMaxPredictionTime = d.Vec2("minMaxPredictionTime");
  // Equal bounds pass, so the default of 0 and 0 is a valid range.
  if (b.minMaxPredictionTime.x > b.minMaxPredictionTime.y) d.Fail("minMaxPredictionTime", "the lower bound is above the upper one");
  b.initialDelay = AtLeast(d, "initialDelay", 0);
  b.primary = d.Color("primary");
  b.secondary = d.Color("secondary");
  b.playerShootColor = d.Color("playerShootColor");
  b.enemyShootColor = d.Color("enemyShootColor");
  b.specialShootColor = d.Color("specialShootColor");
  b.normalTrail = d.Color("normalTrail");
  b.specialTrail = d.Color("specialTrail");
  b.trailTime = Above(d, "trailTime", 0);
  b.trailWidth = Above(d, "trailWidth", 0);
  b.blobShadowOffset = d.Float("blobShadowOffset");
  b.kickSound = d.String("kickSound");
}

// Each effect is tried on a spare particle system, so a malformed one stops the load here.
void ReadEffects(const DataReader& d, std::map<std::string, DataReader>& effects) {
  for (const char* name : CourtTuning::kEffects) {
    DataReader look = d.Object(name);
    engine::ParticleSystem probe;
    ApplyParticleLook(look, probe);
    // The reader is stored, not the probe's result, so the look can be applied again to a real
    // particle system. The probe is gone at the end of each pass.
    effects.emplace(name, look);
  }
}

void ReadDrag(const DataReader& d, DragShotTuning& t, bool& showLineWhileDragging) {
  t._leftLimit = AtLeast(d, "leftLimit", 0);
  t._rightLimit = AtLeast(d, "rightLimit", 0);
  t._initialHeight = AtLeast(d, "initialHeight", 0);
  // The starting height is the limit here, so it has to be read first. Equal heights fail, which
  // leaves the shot some height to gain.
  t._maximumHeight = Above(d, "maximumHeight", t._initialHeight);
  std::vector<engine::Curve::Key> keys;
  for (const DataReader& k : d.Array("parablePoints")) keys.push_back({k.Float("time"), k.Float("value")});
  if (keys.size() < 4) d.Fail("parablePoints", fmt::format("needs at least 4 keys, found {}", keys.size()));
  // Compares each key with the one before it, starting from the second. Times 0, 0.5, 0.5, 1 fail
  // at the third key, because equal times are refused as well as falling ones.
  for (size_t i = 1; i < keys.size(); ++i)
    if (!(keys[i].time > keys[i - 1].time)) d.Fail("parablePoints", "key times must rise from one key to the next");
  t._parablePoints = engine::Curve(keys);
  t.minPressedTime = AtLeast(d, "minPressedTime", 0);
  t.maxSwipeMagnitude = Above(d, "maxSwipeMagnitude", 0);
  t.maxShootForce = Above(d, "maxShootForce", 0);
  showLineWhileDragging = d.Bool("showLineWhileDragging");
}

void ReadArc(const DataReader& d, ArcTuning& a) {
  a.lineSegmentCount = d.Int("lineSegmentCount");
  if (a.lineSegmentCount < 2) d.Fail("lineSegmentCount", "needs at least 2 points");
  a.lineModifier = d.Int("lineModifier");
  // Depends on lineSegmentCount being checked above. With 20 points the modifier may be 0 to 19;
  // 20 would leave nothing to draw.
  if (a.lineModifier < 0 || a.lineModifier >= a.lineSegmentCount)
    d.Fail("lineModifier", "must leave at least one of the sampled points drawn");
  a.maxDistance = Above(d, "maxDistance", 0);
  a.width = Above(d, "width", 0);
  a.goodColor = d.Color("goodColor");
  a.endGoodColor = d.Color("endGoodColor");
  a.alertColor = d.Color("alertColor");
  a.endAlertColor = d.Color("endAlertColor");
  a.lateColor = d.Color("lateColor");
  a.endLateColor = d.Color("endLateColor");
}

void ReadMarker(const DataReader& d, MarkerTuning& m) {
  m.blinkInterval = Above(d, "blinkInterval", 0);
  m.innerSize = Above(d, "innerSize", 0);
  // Uses the inner size as its limit, so innerSize must be read before it; with an inner size of
  // 0.55 the outer one must be larger than 0.55.
  m.outerSize = Above(d, "outerSize", m.innerSize);
  m.playerCanAttackColor = d.Color("playerCanAttackColor");
  m.playerPointColor = d.Color("playerPointColor");
  m.playerCourtColor = d.Color("playerCourtColor");
  m.enemyPointColor = d.Color("enemyPointColor");
  m.neutralColor = d.Color("neutralColor");
}

void ReadPlayer(const DataReader& d, StandInTuning& p) {
  p.position = d.Vec3("position");
  p.feetOffset = d.Vec3("feetOffset");
  p.playerRange = Above(d, "playerRange", 0);
  p.range = AtLeast(d, "range", 0);
  p.accuracyOffset = Above(d, "accuracyOffset", 0);
  p.reactionOffset = AtLeast(d, "reactionOffset", 0);
  p.skin = d.Color("skin");
  p.shirt = d.Color("shirt");
  p.shorts = d.Color("shorts");
  p.canAttackColor = d.Color("canAttackColor");
  p.outOfRangeColor = d.Color("outOfRangeColor");
  p.missedColor = d.Color("missedColor");
  p.closeRangeColor = d.Color("closeRangeColor");
}

void ReadView(const DataReader& d, ViewTuning& v) {
  v.cameraPosition = d.Vec3("cameraPosition");
  v.cameraLookAt = d.Vec3("cameraLookAt");
  v.fieldOfView = Above(d, "fieldOfView", 0);
  // Above has already refused 0, negatives and NaN, so the angle ends up strictly between 0 and
  // 180 degrees, as a perspective view needs.
  if (v.fieldOfView >= 180) d.Fail("fieldOfView", "must be below 180");
  v.sunEuler = d.Vec3("sunEuler");
  v.sunColor = d.Color("sunColor");
  v.sunIntensity = AtLeast(d, "sunIntensity", 0);
}

void ReadCourtTest(const DataReader& d, CourtTuning& t) {
  t.pauseAfterPoint = AtLeast(d, "pauseAfterPoint", 0);
  t.demoAfterIdle = Above(d, "demoAfterIdle", 0);
  // Shots keep the file's order, which is the order CourtTestDemo plays them in. The ends are
  // fractions of the screen, and a swipe must last longer than 0 seconds.
  for (const DataReader& s : d.Array("demoShots")) t.demoShots.push_back({s.Vec2("from"), s.Vec2("to"), Above(s, "seconds", 0)});
}

}  // namespace

// Fills a local tuning section by section and returns it only when all have passed. Defaults in
// the structs do not stand in for absent keys, since a missing value throws.
CourtTuning CourtTuning::Read(const DataReader& data) {
  CourtTuning t;
  ReadCourt(data.Object("court"), t.court);
  ReadNet(data.Object("net"), t.net);
  DataReader layers = data.Object("layers");
  t.layers.ball = Layer(layers, "ball");
  t.layers.badzone = Layer(layers, "badzone");
  // BuildCourt turns off collision between these two layers. If they were the same number, that
  // rule would apply to the ball's layer against itself and no longer single out the zone.
  if (t.layers.ball == t.layers.badzone) layers.Fail("badzone", "must differ from the ball's layer");
  ReadBall(data.Object("ball"), t.ball);
  ReadEffects(data.Object("effects"), t.effects);
  // The line switch is passed separately because it is a field of CourtTuning, not of
  // DragShotTuning, although the file keeps it in the "drag" section.
  ReadDrag(data.Object("drag"), t.drag, t.showLineWhileDragging);
  ReadArc(data.Object("arc"), t.arc);
  ReadMarker(data.Object("target"), t.target);
  ReadPlayer(data.Object("player"), t.player);
  ReadView(data.Object("view"), t.view);
  DataReader input = data.Object("input");
  t.fillBarColor = input.Color("fillBarColor");
  t.fillBarBack = input.Color("fillBarBack");
  ReadCourtTest(data.Object("courtTest"), t);
  return t;
}

// Loading and checking are split so that Read can also take data that did not come from kFile.
CourtTuning CourtTuning::Load() { return Read(DataReader::Load(kFile)); }

}  // namespace netkick::scenes
