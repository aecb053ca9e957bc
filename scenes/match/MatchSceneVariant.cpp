/*
 * Turns the court data file into a checked MatchSceneVariant. Read finds the scene's entry under
 * "variants", follows the names in it to shared descriptions of surface, lighting, surroundings
 * and pickups, and hands the first three to the reader functions. Several scenes can thus share
 * one description. Bad values are reported through DataReader::Fail, and the code after each check
 * counts on Fail not returning.
 */
#include "scenes/match/MatchSceneVariant.h"

#include "engine/data/DataReader.h"

namespace netkick::scenes {
namespace {

using engine::DataReader;

MatchSceneVariant::Lighting ReadLighting(const DataReader& r) {
  MatchSceneVariant::Lighting l;
  l.skyTop = r.Color("skyTop");
  l.skyHorizon = r.Color("skyHorizon");
  l.skyGround = r.Color("skyGround");
  l.ambientSky = r.Color("ambientSky");
  l.ambientGround = r.Color("ambientGround");
  l.ambientIntensity = r.Float("ambientIntensity");
  l.fog = r.Color("fog");
  l.fogStart = r.Float("fogStart");
  l.fogEnd = r.Float("fogEnd");
  // Equal values are refused too, so the fog range is longer than zero.
  if (l.fogEnd <= l.fogStart) r.Fail("fogEnd", "must lie beyond fogStart");
  l.sun = r.Color("sun");
  l.sunIntensity = r.Float("sunIntensity");
  l.sunEuler = r.Vec3("sunEuler");
  l.sunSize = r.Float("sunSize");
  l.floodlights = r.Bool("floodlights");
  // Brought into range instead of refused: 1.5 becomes 1. BuildBeach multiplies the sea and foam
  // colours by it.
  l.sceneryDim = engine::Clamp01(r.Float("sceneryDim"));
  return l;
}

MatchSceneVariant::Surface ReadSurface(const DataReader& r) {
  MatchSceneVariant::Surface s;
  // A new surface needs its word here and a case in MatchSceneTextures::Surface, which otherwise
  // returns a null texture for it.
  s.texture = r.Enum<SurfaceTexture>("texture", {{"sand", SurfaceTexture::Sand},
                                                 {"grass", SurfaceTexture::Grass},
                                                 {"hard", SurfaceTexture::Hard},
                                                 {"clay", SurfaceTexture::Clay}});
  s.color = r.Color("color");
  s.line = r.Color("line");
  s.tiling = r.Float("tiling");
  if (s.tiling <= 0) r.Fail("tiling", "must be greater than 0");
  return s;
}

// A list of colours: each entry read as a colour field of its own, so a bad one is named.
std::vector<engine::Color> Colors(const DataReader& r, const std::string& key) {
  // Has is tested first because at() throws the JSON library's own exception for a missing key,
  // not a DataError.
  if (!r.Has(key) || !r.json().at(key).is_array() || r.json().at(key).empty()) r.Fail(key, "expected a list of colours");
  // DataReader reads colours by field name, so the list is copied into an object with keys such as
  // "umbrellas[0]" and read through a second reader under the same file name.
  nlohmann::json entries = nlohmann::json::object();
  const auto& list = r.json().at(key);
  for (size_t i = 0; i < list.size(); ++i) entries[key + "[" + std::to_string(i) + "]"] = list[i];
  DataReader each = DataReader::FromText(entries.dump(), r.file());
  std::vector<engine::Color> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string name = key + "[" + std::to_string(i) + "]";
    // The second reader knows nothing of where the list stands in the data, so its error is
    // replaced by one raised on the original reader.
    try {
      out.push_back(each.Color(name));
    } catch (const engine::DataError&) {
      r.Fail(name, "expected a colour \"#RRGGBB\"");
    }
  }
  return out;
}

// Fills either beach or stands and leaves the other at its defaults; the stadium flag tells
// BuildSurroundings which one to build.
void ReadSurroundings(const DataReader& r, MatchSceneVariant& v) {
  const std::string kind = r.String("kind");
  if (kind == "beach") {
    v.stadium = false;
    v.beach.sea = r.Color("sea");
    v.beach.foam = r.Color("foam");
    v.beach.seaDistance = r.Float("seaDistance");
    v.beach.palms = r.Int("palms");
    v.beach.trunk = r.Color("trunk");
    v.beach.leaves = r.Color("leaves");
    v.beach.umbrellas = Colors(r, "umbrellas");
  } else if (kind == "stadium") {
    v.stadium = true;
    v.stands.rows = r.Int("rows");
    if (v.stands.rows < 1) r.Fail("rows", "needs at least one row");
    v.stands.stand = r.Color("stand");
    v.stands.standTop = r.Color("standTop");
    v.stands.distance = r.Float("distance");
    v.stands.crowd = Colors(r, "crowd");
    // The share of seats taken, held between 0 and 1 for the comparison in
    // MatchSceneTextures::Crowd.
    v.stands.crowdDensity = engine::Clamp01(r.Float("crowdDensity"));
    v.stands.banner = r.Color("banner");
  } else {
    r.Fail("kind", "expected beach or stadium, found \"" + kind + "\"");
  }
}

}  // namespace

MatchSceneVariant MatchSceneVariant::Read(const DataReader& d, const std::string& sceneName) {
  DataReader variants = d.Object("variants");
  if (!variants.Has(sceneName)) variants.Fail(sceneName, "no court variant is described for this scene");
  DataReader entry = variants.Object(sceneName);
  MatchSceneVariant v;
  v.name = sceneName;
  // Looks up in two steps: the entry's field gives a name, and the family holds the description
  // under that name. A "surface" of "x" leads to "surfaces", then "x". An unknown name is reported
  // on the entry, since that is where it was written.
  auto part = [&](const char* family, const char* field) {
    std::string name = entry.String(field);
    DataReader parts = d.Object(family);
    if (!parts.Has(name)) entry.Fail(field, std::string("names no entry of '") + family + "': \"" + name + "\"");
    return parts.Object(name);
  };
  v.surface = ReadSurface(part("surfaces", "surface"));
  v.lighting = ReadLighting(part("lighting", "lighting"));
  ReadSurroundings(part("surroundings", "surroundings"), v);
  DataReader pickups = part("pickups", "pickups");
  v.pickups.spawnTime = pickups.Float("spawnTime");
  v.pickups.radius = pickups.Float("radius");
  // Written as a negated comparison so that a NaN is refused as well; a test for <= 0 would let it
  // pass.
  if (!(v.pickups.spawnTime > 0)) pickups.Fail("spawnTime", "must be above 0");
  if (!(v.pickups.radius > 0)) pickups.Fail("radius", "must be above 0");
  if (!pickups.Has("spots") || !pickups.json().at("spots").is_array()) pickups.Fail("spots", "expected a list of spots");
  for (const auto& spot : pickups.json().at("spots")) {
    // The shape is checked before the three elements are indexed. Their order, with height in the
    // middle, is the x, y, z order of the vector.
    if (!spot.is_array() || spot.size() != 3) pickups.Fail("spots", "each spot must be [x, height, z]");
    v.pickups.spots.emplace_back(pickups.CheckedFloat(spot[0], "spots"), pickups.CheckedFloat(spot[1], "spots"),
                                 pickups.CheckedFloat(spot[2], "spots"));
  }
  // An empty list passes the array check above and is caught here.
  if (v.pickups.spots.empty()) pickups.Fail("spots", "a court needs at least one spot");
  return v;
}

// Reads the file again on every call; nothing is kept between scenes.
MatchSceneVariant MatchSceneVariant::Load(const std::string& sceneName) { return Read(DataReader::Load(kFile), sceneName); }

}  // namespace netkick::scenes
