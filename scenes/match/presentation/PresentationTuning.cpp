/*
 * Turns the presentation's data file into a PresentationTuning, section by section, with the
 * helpers converting poses and colour lists. LoadStrict lets a DataError reach its caller, while
 * Load catches it, logs it and returns the built-in values. The result is all or nothing: a file
 * that fails partway contributes none of its values.
 */
#include "scenes/match/presentation/PresentationTuning.h"

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace netkick::scenes {
namespace {

CameraPose ReadPose(const engine::DataReader& d) {
  // The braces fill CameraPose in declaration order; swapping its two vectors there would swap
  // position and target here without a compile error.
  return {d.Vec3("position"), d.Vec3("lookAt"), d.Float("fieldOfView")};
}

std::vector<engine::Color> ReadColors(const engine::DataReader& d, const std::string& key) {
  std::vector<engine::Color> out;
  for (const std::string& hex : d.Strings(key)) {
    engine::Color c = engine::Color::FromHex(0);
    // The lines below rely on Fail not returning when the length or the leading # is wrong.
    if (hex.size() != 7 || hex[0] != '#') d.Fail(key, "colours are written \"#RRGGBB\", found \"" + hex + "\"");
    // The digits after the # are read in base 16, so "#FFC83D" becomes 0xFFC83D, the same form as
    // the built-in colours.
    c = engine::Color::FromHex(static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16)));
    out.push_back(c);
  }
  // Users of these lists may index by remainder, as BuildFeedback does with the feedback colours,
  // and an empty list would make that a division by zero.
  if (out.empty()) d.Fail(key, "needs at least one colour");
  return out;
}

void Read(const engine::DataReader& d, PresentationTuning& t) {
  engine::DataReader cams = d.Object("cameras");
  t.intro = ReadPose(cams.Object("intro"));
  // Kept in a variable because the crane's offset is read from the same object as its pose.
  engine::DataReader mid = cams.Object("midway");
  t.midway = ReadPose(mid);
  t.midwayOffset = mid.Vec3("offset");
  engine::DataReader play = cams.Object("gameplay");
  t.gameplay = ReadPose(play);
  t.gameplayMinFov = play.Float("minFieldOfView");
  t.gameplayMaxFov = play.Float("maxFieldOfView");
  t.gameplayAimDamping = play.Float("aimDamping");
  t.courtRadius = play.Float("courtRadius");
  t.endgame = ReadPose(cams.Object("endgame"));
  t.playerSpot = cams.Vec3("playerSpot");
  t.enemySpot = cams.Vec3("enemySpot");
  t.enemyIntroTime = cams.Float("enemyIntroTime");
  t.gameplayBlend = cams.Float("gameplayBlend");
  t.endgameBlend = cams.Float("endgameBlend");
  t.introFreezeTime = cams.Float("introFreezeTime");
  t.introFlightTime = cams.Float("introFlightTime");
  // This delay sits at the root of the file, unlike the other times, which are under "cameras".
  t.endGameDelay = d.Float("endGameDelay");

  engine::DataReader crowd = d.Object("crowd");
  t.crowdRows = crowd.Int("rows");
  t.crowdPerRow = crowd.Int("perRow");
  // Zero is accepted for either count; a negative value in either one is reported under "rows".
  if (t.crowdRows < 0 || t.crowdPerRow < 0) crowd.Fail("rows", "the stands cannot have a negative size");
  t.standDistance = crowd.Float("standDistance");
  t.standLength = crowd.Float("standLength");
  t.rowDepth = crowd.Float("rowDepth");
  t.rowRise = crowd.Float("rowRise");
  t.shirts = ReadColors(crowd, "shirts");
  t.skins = ReadColors(crowd, "skins");
  t.standColor = crowd.Color("standColor");
  t.seatColor = crowd.Color("seatColor");

  engine::DataReader c = d.Object("colors");
  t.ink = c.Color("ink");
  t.inkEdge = c.Color("inkEdge");
  t.text = c.Color("text");
  t.muted = c.Color("muted");
  t.gold = c.Color("gold");
  t.player = c.Color("player");
  t.opponent = c.Color("opponent");
  t.go = c.Color("go");
  t.goBase = c.Color("goBase");
  t.warm = c.Color("warm");
  t.warmBase = c.Color("warmBase");
  t.calm = c.Color("calm");
  t.calmBase = c.Color("calmBase");
  t.curtain = c.Color("curtain");
  t.curtainFold = c.Color("curtainFold");
  t.versusTop = c.Color("versusTop");
  t.versusBottom = c.Color("versusBottom");
  t.feedback = ReadColors(c, "feedback");
}

}  // namespace

PresentationTuning PresentationTuning::LoadStrict(const std::string& relativePath) {
  PresentationTuning t;
  Read(engine::DataReader::Load(relativePath), t);
  return t;
}

PresentationTuning PresentationTuning::Load(const std::string& relativePath) {
  PresentationTuning t;
  try {
    // LoadStrict fills its own local, so when it throws, t has received nothing from the file.
    t = LoadStrict(relativePath);
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Match presentation tuning: ") + e.what() + "; using the built-in values");
    t = PresentationTuning();
  }
  return t;
}

}  // namespace netkick::scenes
