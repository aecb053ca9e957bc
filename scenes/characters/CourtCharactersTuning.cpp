/*
 * Turns the characters' data file into a CourtCharactersTuning, checking values as they are read.
 * The checks guard what the builders take for granted: usable layers, volumes above zero, walks
 * that stay on the right half and exactly four aim spots. They lean on Fail throwing, since the
 * code after each one uses the value as valid.
 */
#include "scenes/characters/CourtCharactersTuning.h"

#include <fmt/format.h>

#include "engine/data/DataReader.h"
#include "engine/physics/Physics.h"

namespace netkick::scenes {
namespace {

using engine::DataReader;

CourtSpots ReadSpots(const DataReader& d) {
  CourtSpots s;
  s.servePosition = d.Vec3("servePosition");
  s.startPosition = d.Vec3("startPosition");
  s.waitOpponentServePosition = d.Vec3("waitOpponentServePosition");
  s.startRotation = d.Vec3("startRotation");
  s.ballPositionInRecevingSpecial = d.Vec3("ballPositionInRecevingSpecial");
  // The sign is not checked here, because the two sides need opposite ones; Read tests it for each
  // side.
  s.maxMovementZ = d.Float("maxMovementZ");
  return s;
}

float Positive(const DataReader& d, const char* key) {
  float v = d.Float(key);
  // Written as a negated comparison so that NaN is refused too, which `v <= 0` would let through.
  if (!(v > 0)) d.Fail(key, fmt::format("must be above 0, found {}", v));
  return v;
}

}  // namespace

CourtCharactersTuning CourtCharactersTuning::Read(const DataReader& data) {
  CourtCharactersTuning t;
  auto layer = [&](const char* key) {
    int v = data.Int(key);
    // Layer 0 is refused because the reach is set to ignore it: a reach on layer 0 would ignore
    // its own layer and never feel the marker.
    if (v < 1 || v >= engine::kLayerCount) data.Fail(key, fmt::format("must be a layer from 1 to {}", engine::kLayerCount - 1));
    return v;
  };
  t.rangeLayer = layer("rangeLayer");
  t.bodyLayer = layer("bodyLayer");
  // The reach ignores the body's layer, so a shared number would likewise make it ignore itself.
  if (t.rangeLayer == t.bodyLayer) data.Fail("bodyLayer", "must differ from the reach's layer");
  DataReader body = data.Object("body");
  t.bodyRadius = Positive(body, "radius");
  t.bodyHeight = Positive(body, "height");

  DataReader p = data.Object("player");
  t.player.model = p.String("model");
  t.player.spots = ReadSpots(p);
  // Exactly 0 passes here and in the opponent's check, so either side may be allowed right up to
  // the middle line.
  if (t.player.spots.maxMovementZ > 0) p.Fail("maxMovementZ", "must keep the user's character on its half (0 or less)");
  t.player.controlBall = p.Bool("controlBall");
  t.player.calculateStrikeBefore = p.Bool("calculateStrikeBefore");
  t.player.moveToCenterOfCourt = p.Bool("moveToCenterOfCourt");
  t.player.swipeEnabledFromAttack = p.Bool("swipeEnabledFromAttack");
  t.player.reachRadius = Positive(p, "reachRadius");
  t.player.feetOffset = p.Vec3("feetOffset");
  DataReader ring = p.Object("ring");
  t.player.ringInnerSize = Positive(ring, "innerSize");
  t.player.canAttack = ring.Color("canAttack");
  t.player.outOfRange = ring.Color("outOfRange");
  t.player.closeRange = ring.Color("closeRange");
  t.player.missed = ring.Color("missed");

  DataReader o = data.Object("opponent");
  t.opponent.character = o.String("character");
  t.opponent.spots = ReadSpots(o);
  if (t.opponent.spots.maxMovementZ < 0) o.Fail("maxMovementZ", "must keep the opponent on its half (0 or more)");
  std::vector<engine::Vector2> spots;
  for (const auto& v : o.json().at("aimSpots")) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) o.Fail("aimSpots", "each spot must be [x, z]");
    // The pair [x, z] is stored as a Vector2, so z ends up in its y.
    spots.emplace_back(o.CheckedFloat(v[0], "aimSpots"), o.CheckedFloat(v[1], "aimSpots"));
  }
  // One spot for each of the opponent's four quad fields, which the builder fills by index.
  if (spots.size() != 4) o.Fail("aimSpots", fmt::format("must hold four spots, found {}", spots.size()));
  t.opponent.aimSpots = spots;
  t.opponent.tutorialSpot = o.Vec2("tutorialSpot");

  DataReader r = data.Object("rallyTest");
  t.rallyTest.pointsToWin = r.Int("pointsToWin");
  if (t.rallyTest.pointsToWin < 1) r.Fail("pointsToWin", "must be 1 or more");
  t.rallyTest.restartAfter = Positive(r, "restartAfter");
  return t;
}

CourtCharactersTuning CourtCharactersTuning::Load() { return Read(DataReader::Load(kFile)); }

}  // namespace netkick::scenes
