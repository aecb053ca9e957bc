/*
 * Turns the menu's data file into a MenuStyle, section by section. Load is the entry point for
 * callers that need a usable style whatever the file holds: it calls Read, and on a data error
 * logs the reason and returns the built-in values. Either way the scenery list has at least one
 * look, which the menu's backdrops depend on.
 */
#include "scenes/menu/MenuStyle.h"

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace netkick::scenes {
namespace {

// The style comes in by value with its built-in settings; what isn't read here keeps them, such as
// the final 40 of the play button. A text size of 0 or less is reported as an error on that field.
ui::ButtonStyle ReadButton(const engine::DataReader& r, ui::ButtonStyle s) {
  s.face = r.Color("face");
  s.base = r.Color("base");
  s.textSize = r.Float("size");
  if (s.textSize <= 0) r.Fail("size", "must be greater than 0");
  return s;
}

}  // namespace

MenuStyle MenuStyle::Read(const engine::DataReader& d) {
  MenuStyle s;
  engine::DataReader t = d.Object("title");
  s.title.skyTop = t.Color("skyTop");
  s.title.skyBottom = t.Color("skyBottom");
  s.title.sand = t.Color("sand");
  s.title.sandShadow = t.Color("sandShadow");
  s.title.sun = t.Color("sun");
  s.title.sea = t.Color("sea");
  s.title.titleColor = t.Color("titleColor");
  s.title.titleShadow = t.Color("titleShadow");
  s.title.tagline = t.Color("tagline");
  s.title.titleSize = t.Float("titleSize");
  s.title.titleY = t.Float("titleY");
  s.title.buttonY = t.Float("buttonY");
  engine::DataReader c = d.Object("curtain");
  s.curtain.background = c.Color("background");
  s.curtain.redStripe = c.Color("redStripe");
  s.curtain.yellowStripe = c.Color("yellowStripe");
  s.curtain.logo = c.Color("logo");
  s.curtain.net = c.Color("net");
  s.curtain.loadingText = c.Color("loadingText");
  // An opacity outside 0 to 1 is clamped rather than refused: 1.4 becomes 1.
  s.curtain.netOpacity = engine::Clamp01(c.Float("netOpacity"));
  engine::DataReader m = d.Object("menu");
  s.menu.card = m.Color("card");
  s.menu.cardEdge = m.Color("cardEdge");
  s.menu.text = m.Color("text");
  s.menu.muted = m.Color("muted");
  s.menu.accent = m.Color("accent");
  s.menu.flagFrame = m.Color("flagFrame");
  s.menu.opponentSize = m.Float("opponentSize");
  s.menu.stageSize = m.Float("stageSize");
  s.menu.tournamentSize = m.Float("tournamentSize");
  engine::DataReader b = d.Object("buttons");
  s.play = ReadButton(b.Object("play"), s.play);
  s.start = ReadButton(b.Object("start"), s.start);
  s.hub = ReadButton(b.Object("hub"), s.hub);
  s.back = ReadButton(b.Object("back"), s.back);
  s.buy = ReadButton(b.Object("buy"), s.buy);
  engine::DataReader sc = d.Object("screens");
  s.screens.top = sc.Color("top");
  s.screens.bottom = sc.Color("bottom");
  s.screens.panel = sc.Color("panel");
  s.screens.panelEdge = sc.Color("panelEdge");
  s.screens.locked = sc.Color("locked");
  s.screens.titleSize = sc.Float("titleSize");
  s.screens.labelSize = sc.Float("labelSize");
  // File order is kept, so the first look goes to the first tournament.
  for (const engine::DataReader& e : d.Array("scenery")) s.scenery.push_back({e.Color("top"), e.Color("bottom"), e.Color("ground")});
  // An empty list is refused because the menu takes the tournament index modulo its size.
  if (s.scenery.empty()) d.Fail("scenery", "needs one look per tournament");
  return s;
}

MenuStyle MenuStyle::Load() {
  try {
    return Read(engine::DataReader::Load(kFile));
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Menu looks: ") + e.what() + "; using the built-in look");
  }
  // A fresh style is used, so nothing read before the error survives. Scenery has no built-in
  // entries, so one is made from the title's sky and sand, and all tournaments then share it.
  MenuStyle s;
  s.scenery.push_back({s.title.skyTop, s.title.skyBottom, s.title.sand});
  return s;
}

}  // namespace netkick::scenes
