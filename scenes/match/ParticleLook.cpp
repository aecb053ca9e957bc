/*
 * Turns a designer's data into settings on a particle system the caller has already made. An
 * absent key leaves the system's current value alone, so defaults and anything set beforehand
 * survive. The small readers ahead of the main function each handle one form of value and fail
 * with the key's name when it is malformed. Settings are written as they are read, so a failure
 * part way leaves the earlier ones in place.
 */
#include "scenes/match/ParticleLook.h"

#include <map>

#include "engine/data/DataReader.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Textures.h"

namespace netkick::scenes {
namespace {

using engine::DataReader;
using engine::MinMax;

// A lone number such as 3 becomes a MinMax of that one value, and a pair such as [2, 5] becomes
// its two ends. Equal ends pass, while [5, 2] or a list of three fails.
void Range(const DataReader& d, const char* key, MinMax& out) {
  if (!d.Has(key)) return;
  if (!d.json().at(key).is_array()) {
    out = MinMax(d.Float(key));
    return;
  }
  std::vector<float> v = d.Floats(key);
  if (v.size() != 2 || v[0] > v[1]) d.Fail(key, "expected a number or [lowest, highest]");
  out = MinMax(v[0], v[1]);
}

// The bound itself is allowed: with a lowest of 0, a value of 0 passes and -0.1 fails.
void Number(const DataReader& d, const char* key, float& out, float lowest) {
  if (!d.Has(key)) return;
  out = d.Float(key);
  if (out < lowest) d.Fail(key, "must be at least " + std::to_string(lowest));
}

// The caller checks that the key exists; an empty list is an error here, since a gradient without
// keys has no colour to give.
engine::Gradient ReadGradient(const DataReader& d, const char* key) {
  std::vector<engine::Gradient::Key> keys;
  for (const DataReader& k : d.Array(key)) keys.push_back({k.Float("time"), k.Color("color")});
  if (keys.empty()) d.Fail(key, "needs at least one key");
  return engine::Gradient(keys);
}

engine::Curve ReadCurve(const DataReader& d, const char* key) {
  std::vector<engine::Curve::Key> keys;
  for (const DataReader& k : d.Array(key)) keys.push_back({k.Float("time"), k.Float("value")});
  if (keys.empty()) d.Fail(key, "needs at least one key");
  return engine::Curve(keys);
}

// The system keeps its material unless blend or texture is named; then a new white one replaces
// it, so a material shared with other systems is not altered.
void ReadMaterial(const DataReader& d, engine::ParticleSystem& p) {
  if (!d.Has("blend") && !d.Has("texture")) return;
  auto m = std::make_shared<engine::Material>(engine::Color(1, 1, 1, 1), false);
  m->doubleSided = true;
  m->blend = d.Enum<engine::BlendMode>("blend", {{"alpha", engine::BlendMode::Alpha}, {"additive", engine::BlendMode::Additive}});
  if (d.String("texture", "none") == "softDot")
    m->texture = engine::Textures::SoftDot();
  else if (d.String("texture", "none") != "none")
    d.Fail("texture", "expected \"softDot\" or \"none\"");
  p.material = m;
}

}  // namespace

void ApplyParticleLook(const DataReader& d, engine::ParticleSystem& p) {
  p.looping = d.Bool("looping", p.looping);
  p.playOnAwake = d.Bool("playOnAwake", p.playOnAwake);
  Number(d, "duration", p.duration, 0);
  Range(d, "startLifetime", p.startLifetime);
  Range(d, "startSpeed", p.startSpeed);
  Range(d, "startSize", p.startSize);
  Range(d, "startRotation", p.startRotation);
  Range(d, "angularVelocity", p.angularVelocity);
  p.startColor = d.Color("startColor", p.startColor);
  if (d.Has("colors")) {
    DataReader colors = d.Object("colors");
    // The listed colours replace earlier choices instead of joining them. Their names are only
    // labels; just the values are kept.
    p.startColorChoices.clear();
    for (const std::string& name : colors.Keys()) p.startColorChoices.push_back(colors.Color(name));
  }
  p.gravityModifier = d.Float("gravityModifier", p.gravityModifier);
  p.force = d.Vec3("force", p.force);
  Number(d, "drag", p.drag, 0);
  Number(d, "rateOverTime", p.rateOverTime, 0);
  Number(d, "rateOverDistance", p.rateOverDistance, 0);
  if (d.Has("bursts")) {
    // A burst must give only its count: a count of 20 alone means 20 particles at time 0 in one
    // cycle. An empty list leaves no bursts.
    p.bursts.clear();
    for (const DataReader& b : d.Array("bursts"))
      p.bursts.push_back({b.Float("time", 0), b.Int("count"), b.Int("cycles", 1), b.Float("interval", 0.05f)});
  }
  if (d.Has("shape"))
    p.shape = d.Enum<engine::ParticleShape>(
        "shape", {{"point", engine::ParticleShape::Point}, {"sphere", engine::ParticleShape::Sphere}, {"cone", engine::ParticleShape::Cone}});
  Number(d, "radius", p.radius, 0);
  Number(d, "angle", p.angle, 0);
  if (d.Has("sizeOverLifetime")) p.sizeOverLifetime = ReadCurve(d, "sizeOverLifetime");
  if (d.Has("colorOverLifetime")) p.colorOverLifetime = ReadGradient(d, "colorOverLifetime");
  if (d.Has("renderMode"))
    p.renderMode = d.Enum<engine::ParticleRenderMode>(
        "renderMode", {{"billboard", engine::ParticleRenderMode::Billboard}, {"stretched", engine::ParticleRenderMode::Stretched}});
  Number(d, "velocityScale", p.velocityScale, 0);
  Number(d, "aspect", p.aspect, 0);
  ReadMaterial(d, p);
}

}  // namespace netkick::scenes
