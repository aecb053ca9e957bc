/*
 * Reads one strike from data, checking names and ranges as it goes, and turns its offsets for the
 * far side. The two name tables serve both directions: reading looks a value up by its name, and
 * AttackName and ControlName search for the name by its value.
 */
#include "game/characters/StrikesConfig.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/data/DataReader.h"

namespace {

const std::map<std::string, Attacks> kAttacks{
    {"Header", Attacks::Header},         {"Volley", Attacks::Volley},   {"Serve", Attacks::Serve},
    {"KickSoccerBall", Attacks::KickSoccerBall}, {"Kneeing", Attacks::Kneeing}, {"strongKick", Attacks::strongKick},
    {"clutch", Attacks::clutch}};

const std::map<std::string, Controlls> kControls{
    {"HighControl", Controlls::HighControl}, {"LowControl", Controlls::LowControl}, {"Control3", Controlls::Control3}};

float NonNegative(const engine::DataReader& r, const char* key, float fallback) {
  float v = r.Float(key, fallback);
  // The finite test is needed as well: NaN compares false with `v < 0` and would pass that test
  // alone.
  if (!std::isfinite(v) || v < 0) r.Fail(key, "must be a number of 0 or more");
  return v;
}

}  // namespace

const char* AttackName(Attacks attack) {
  for (const auto& [name, value] : kAttacks)
    if (value == attack) return name.c_str();
  return "?";
}

const char* ControlName(Controlls control) {
  for (const auto& [name, value] : kControls)
    if (value == control) return name.c_str();
  return "?";
}

StrikesConfig StrikesConfig::TurnedAround() const {
  StrikesConfig s = *this;
  // Half a turn about the y axis negates x and z and keeps the height: (0.5, 1, 0.3) becomes
  // (-0.5, 1, -0.3).
  s.ballPositionInControl = {-ballPositionInControl.x, ballPositionInControl.y, -ballPositionInControl.z};
  s.ballPositionInAttack = {-ballPositionInAttack.x, ballPositionInAttack.y, -ballPositionInAttack.z};
  return s;
}

StrikesConfig StrikesConfig::FromReader(const engine::DataReader& r) {
  StrikesConfig s;
  s.attack = r.Enum<Attacks>("attack", kAttacks);
  s.control = r.Has("control") ? r.Enum<Controlls>("control", kControls) : Controlls::HighControl;
  s.minBallHeight = NonNegative(r, "minBallHeight", 0);
  // Read without the range check, so a negative modifier is accepted.
  s.ballVelocity = r.Float("ballVelocity", 0);
  s.timeBallFallInAttack = NonNegative(r, "timeBallFallInAttack", 0);
  s.timeToControlBall = NonNegative(r, "timeToControlBall", 0.15f);
  s.ballPositionInControl = r.Vec3("ballPositionInControl", engine::Vector3(0));
  s.ballPositionInAttack = r.Vec3("ballPositionInAttack", engine::Vector3(0));
  return s;
}
