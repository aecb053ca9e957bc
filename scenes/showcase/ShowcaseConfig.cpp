/*
 * Turns the showcase's data into a ShowcaseConfig, section by section, and stops at the first
 * value that breaks a rule. Read opens a sub-reader for each section and copies its fields;
 * Positive and Palette hold the checks that several sections share. Errors are raised through the
 * reader of the section concerned, so the message can name the field. The config is returned only
 * after the last section has been read, so a caller does not get a half-filled one.
 */
#include "scenes/showcase/ShowcaseConfig.h"

#include "engine/data/DataReader.h"

namespace netkick::scenes {
namespace {

using engine::Color;
using engine::DataReader;

// Reads a list of colours and refuses an empty one, so code that picks from a palette has at least
// one entry to pick.
std::vector<Color> Palette(const DataReader& data, const std::string& key) {
  std::vector<Color> out;
  std::vector<DataReader> items = data.Array(key);
  for (size_t i = 0; i < items.size(); ++i) {
    // Each entry is read as a one-field record so it gets the reader's colour checks.
    nlohmann::json wrapped = {{"color", items[i].json()}};
    // The index goes into the label given to the small record, so a bad third colour is reported
    // with [2] after the field's path.
    out.push_back(DataReader::FromText(wrapped.dump(), data.file() + " " + data.FieldPath(key) + "[" + std::to_string(i) + "]").Color("color"));
  }
  if (out.empty()) data.Fail(key, "needs at least one colour");
  return out;
}

// For sizes, times and speeds that make no sense at zero: 0 and -1 fail, 0.01 passes. Written as
// !(v > 0) and not v <= 0 so that NaN, for which both comparisons are false, fails too.
float Positive(const DataReader& data, const std::string& key) {
  float v = data.Float(key);
  if (!(v > 0)) data.Fail(key, "must be above zero, found " + std::to_string(v));
  return v;
}

}  // namespace

ShowcaseConfig ShowcaseConfig::Read(const DataReader& data) {
  ShowcaseConfig c;
  DataReader court = data.Object("court");
  c.courtWidth = Positive(court, "width");
  c.courtLength = Positive(court, "length");
  c.lineWidth = Positive(court, "lineWidth");
  c.sand = court.Color("sand");
  c.line = court.Color("line");
  c.groundSize = court.Vec2("groundSize");
  c.sandTiling = Positive(court, "sandTiling");
  // A position along z, so zero and negative values are allowed.
  c.shoreZ = court.Float("shoreZ");
  c.sea = court.Color("sea");
  c.foam = court.Color("foam");

  DataReader net = data.Object("net");
  c.netTop = Positive(net, "top");
  c.netDepth = Positive(net, "depth");
  c.netWidth = Positive(net, "width");
  c.postRadius = Positive(net, "postRadius");
  c.netMesh = net.Color("mesh");
  c.netBand = net.Color("band");
  c.post = net.Color("post");

  DataReader ball = data.Object("ball");
  c.ballRadius = Positive(ball, "radius");
  c.ballPrimary = ball.Color("primary");
  c.ballSecondary = ball.Color("secondary");
  c.trail = ball.Color("trail");
  c.specialTrail = ball.Color("specialTrail");
  c.hitBurst = ball.Color("hitBurst");
  c.trailTime = Positive(ball, "trailTime");
  c.trailWidth = Positive(ball, "trailWidth");
  c.confetti = Palette(ball, "confetti");

  DataReader rally = data.Object("rally");
  c.flightTime = Positive(rally, "flightTime");
  c.contactHeight = Positive(rally, "contactHeight");
  // Read without the above-zero check: a pause of 0 is accepted. The same goes for the camera's
  // damping, introSeconds and blendSeconds below.
  c.pauseAfterPoint = rally.Float("pauseAfterPoint");
  c.moveSpeed = Positive(rally, "moveSpeed");
  c.rallyLength = rally.Int("rallyLength");
  // Whole-number counts have their own check, as Positive reads floats: 1 is the smallest value
  // accepted, here and for specialEvery.
  if (c.rallyLength < 1) rally.Fail("rallyLength", "must be at least 1");
  c.specialEvery = rally.Int("specialEvery");
  if (c.specialEvery < 1) rally.Fail("specialEvery", "must be at least 1");
  c.aimX = rally.Floats("aimX");
  // The list may have any length from one up; the values themselves are not limited here.
  if (c.aimX.empty()) rally.Fail("aimX", "needs at least one value");
  c.arcStart = rally.Color("arcStart");
  c.arcEnd = rally.Color("arcEnd");
  c.arcWidth = Positive(rally, "arcWidth");
  c.markerPlayer = rally.Color("markerPlayer");
  c.markerOpponent = rally.Color("markerOpponent");

  std::vector<DataReader> figures = data.Array("figures");
  // Exactly two, because the config holds them in a fixed array of two that the loop below fills
  // by index. The data's order decides which figure is 0 and which is 1.
  if (figures.size() != 2) data.Fail("figures", "expected two figures, found " + std::to_string(figures.size()));
  for (int i = 0; i < 2; ++i) {
    FigureLook& f = c.figures[i];
    f.name = figures[i].String("name");
    f.position = figures[i].Vec3("position");
    f.skin = figures[i].Color("skin");
    f.hair = figures[i].Color("hair");
    f.shirt = figures[i].Color("shirt");
    f.shorts = figures[i].Color("shorts");
  }

  DataReader cam = data.Object("camera");
  c.cameraOffset = cam.Vec3("offset");
  // Tests the length and not each component: (0, 0, 0.0005) is refused as too close to zero, while
  // (0, 0, -6) passes. An offset of no length would give no direction from the target to the
  // camera.
  if (glm::length(c.cameraOffset) < 1e-3f) cam.Fail("offset", "must not be zero");
  c.aimOffset = cam.Vec3("aimOffset");
  c.cameraFov = Positive(cam, "fieldOfView");
  c.framing = Positive(cam, "framing");
  c.cameraDamping = cam.Float("damping");
  c.introPosition = cam.Vec3("introPosition");
  c.introLookAt = cam.Vec3("introLookAt");
  c.introFov = Positive(cam, "introFieldOfView");
  c.introSeconds = cam.Float("introSeconds");
  c.blendSeconds = cam.Float("blendSeconds");

  DataReader light = data.Object("light");
  c.sunEuler = light.Vec3("euler");
  c.sunColor = light.Color("color");
  c.sunIntensity = Positive(light, "intensity");
  c.shadowStrength = light.Float("shadowStrength");

  DataReader env = data.Object("environment");
  // A reference into the config, so these lines fill c itself and nothing has to be copied back.
  engine::Environment& e = c.environment;
  e.ambientSky = env.Color("ambientSky");
  e.ambientGround = env.Color("ambientGround");
  e.ambientIntensity = env.Float("ambientIntensity");
  e.skyTop = env.Color("skyTop");
  e.skyHorizon = env.Color("skyHorizon");
  e.skyGround = env.Color("skyGround");
  e.fog = env.Bool("fog");
  e.fogColor = env.Color("fogColor");
  e.fogStart = env.Float("fogStart");
  e.fogEnd = env.Float("fogEnd");
  // Of the environment's numbers only this one must be above zero; fogStart and fogEnd are not
  // compared with each other.
  e.shadowDistance = Positive(env, "shadowDistance");
  e.shadowFocus = env.Vec3("shadowFocus");
  e.shadowRadius = env.Float("shadowRadius");
  e.shadowResolution = env.Int("shadowResolution");

  DataReader decor = data.Object("decor");
  DataReader boards = decor.Object("boards");
  // The boards sit one level deeper, inside decor, and need at least one colour.
  c.boards = Palette(boards, "colors");
  c.boardOffset = boards.Float("offset");
  c.boardHeight = Positive(boards, "height");
  c.boardLength = Positive(boards, "length");
  c.boardReach = Positive(boards, "reach");
  // Unlike the palettes, these three lists may be empty, which leaves the scene without that
  // decoration. The values in braces follow the order of the struct's fields, so reordering
  // Umbrella, Palm or Hill means changing these lines too.
  for (const DataReader& u : decor.Array("umbrellas")) c.umbrellas.push_back({u.Vec2("position"), u.Color("color")});
  // A palm's height is checked; the hills' sizes are taken as they stand.
  for (const DataReader& p : decor.Array("palms")) c.palms.push_back({p.Vec2("position"), Positive(p, "height")});
  for (const DataReader& h : decor.Array("hills")) c.hills.push_back({h.Vec2("position"), h.Vec3("size")});
  c.palmTrunk = decor.Color("palmTrunk");
  c.palmLeaves = decor.Color("palmLeaves");
  c.hillColor = decor.Color("hillColor");
  c.antenna = decor.Color("antenna");
  return c;
}

}  // namespace netkick::scenes
