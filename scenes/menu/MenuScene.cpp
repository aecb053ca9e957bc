/*
 * Builds the main menu in code: one canvas whose root object carries MenuManager, MenuHub and
 * SceneLoader. The builders create the visible parts and hand pointers to them to MenuManager,
 * which later fills the opponent's texts and picture and picks the backdrop. MenuHub receives the
 * tours, upgrades and options views once they are built, and opens them over the menu. The looks
 * come from MenuStyle and the tournaments from GameAssets, and the menu is still built when those
 * assets aren't loaded.
 */
#include "scenes/menu/MenuScene.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/PlayerCurrencyUIView.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicPlayer.h"
#include "scenes/GameAssets.h"
#include "game/framework/text/GenericText.h"
#include "game/progression/MenuHub.h"
#include "game/progression/MenuManager.h"
#include "game/progression/SceneLoader.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/menu/HubScreens.h"
#include "scenes/menu/TourScreensBuilder.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"
#include "scenes/menu/OneTimePopup.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// One backdrop per tournament: its sky over its court's ground; the menu shows the current one.
void BuildScenery(RectTransform* root, const MenuStyle& style, MenuManager& menu, size_t tournaments) {
  // Backdrops are added in tournament order, so a position in _backgroundScenary is also the
  // tournament's index.
  for (size_t i = 0; i < tournaments; ++i) {
    // Looks repeat when there are more tournaments than looks: with three looks, the fourth
    // tournament (i = 3) takes look 0. The list must not be empty, which MenuStyle::Load ensures.
    const MenuStyle::Scenery& look = style.scenery[i % style.scenery.size()];
    RectTransform* scenery = ui::Fill(fmt::format("Scenery{:02}", i + 1), root);
    menu::Gradient(scenery, look.top, look.bottom);
    RectTransform* ground = ui::Band("Ground", scenery, 0, 300, 600);
    // The decoration takes no raycasts, so it can't catch presses meant for the controls.
    ui::Paint(ground, look.ground)->raycastTarget = false;
    RectTransform* net = ui::Box("Net", scenery, Vector2(0.5f, 0), Vector2(0, 640), Vector2(1000, 14));
    ui::Paint(net, Color(1, 1, 1, 0.85f))->raycastTarget = false;
    // Each backdrop starts hidden; showing the right one is left to MenuManager.
    scenery->Object().SetActive(false);
    menu._backgroundScenary.push_back(&scenery->Object());
  }
}

void BuildCoins(RectTransform* root, const MenuStyle& style) {
  RectTransform* pill = ui::Box("Coins", root, Vector2(1, 1), Vector2(-230, -110), Vector2(380, 110));
  ui::Paint(pill, style.menu.card, 55);
  ui::Disc(ui::Box("CoinIcon", pill, Vector2(0, 0.5f), Vector2(65, 0), Vector2(76, 76)), style.menu.accent);
  RectTransform* amount = ui::Box("Amount", pill, Vector2(0.5f, 0.5f), Vector2(40, 0), Vector2(260, 90));
  // The "0" is only a starting text, as the balance view attached to this label writes the real
  // amount.
  Text* label = ui::Write(amount, "0", {56, style.menu.text, TextAnchor::MiddleRight, true, false});
  auto* balance = label->Object().AddComponent<PlayerCurrencyUIView>();
  balance->_getTextOnStart = false;
  balance->_currencyText = label;
}

// A label the menu writes through.
CustomGenericText::GenericText* Line(RectTransform* rt, float size, Color colour, bool shadow) {
  // Starts empty because the text depends on the current match. The returned wrapper is what
  // MenuManager keeps and writes to.
  return menu::Generic(ui::Write(rt, "", {size, colour, TextAnchor::MiddleCenter, true, shadow}));
}

void BuildOpponentCard(RectTransform* root, const MenuStyle& style, MenuManager& menu) {
  const MenuStyle::Menu& m = style.menu;
  menu._tournamentName = Line(ui::Box("Tournament", root, Vector2(0.5f, 1), Vector2(0, -260), Vector2(1000, 100)), m.tournamentSize, m.text, true);
  RectTransform* card = ui::Box("OpponentCard", root, Vector2(0.5f, 0.5f), Vector2(0, 180), Vector2(860, 900));
  // The outer rectangle is painted whole in the edge colour and Inner covers all but a margin of
  // 10, which leaves a rim. The smaller corner value, 52 against 60, goes with that inset.
  ui::Paint(card, m.cardEdge, 60);
  RectTransform* inner = ui::Fill("Inner", card, 10);
  ui::Paint(inner, m.card, 52);
  // This caption is the same for every opponent, so it is written by localization key and not
  // handed to the menu.
  ui::WriteKey(ui::Box("NextOpponent", inner, Vector2(0.5f, 1), Vector2(0, -80), Vector2(760, 80)), "versus_next_opponent",
               {48, m.muted, TextAnchor::MiddleCenter, false, false});
  ui::Portrait portrait = ui::MakePortrait("Portrait", inner, Vector2(0.5f, 0.5f), Vector2(0, 90), 420, m.flagFrame, m.accent);
  // The menu gets both the picture and the initial of the portrait, so it can set either for an
  // opponent.
  menu._enemyImage = portrait.picture;
  menu._enemyInitial = menu::Generic(portrait.initial);
  // A translucent black copy of the name, 6 to the right and 6 below it. It is created first so
  // that it lies behind, and both labels must receive the same text and keep the same size.
  menu._enemyNameBackground =
      Line(ui::Box("NameShadow", inner, Vector2(0.5f, 0), Vector2(6, 224), Vector2(800, 120)), m.opponentSize, Color(0, 0, 0, 0.45f), false);
  menu._enemyName = Line(ui::Box("Name", inner, Vector2(0.5f, 0), Vector2(0, 230), Vector2(800, 120)), m.opponentSize, m.text, false);
  menu._matchType = Line(ui::Box("Stage", inner, Vector2(0.5f, 0), Vector2(0, 110), Vector2(760, 80)), m.stageSize, m.accent, false);
}

void BuildMusic() {
  SceneObject* music = CreateObject("MenuMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->outputGroup = "Music";
  auto* player = music->AddComponent<MusicPlayer>();
  player->_audioSource = source;
  // Without a loaded audio library the player gets a null track, and the scene is still built.
  player->_music = Tarnel::AudioLibrary::Loaded() ? Tarnel::AudioLibrary::Music("menu_theme") : nullptr;
}

}  // namespace

void BuildMenuScene(Scene&) {
  MenuStyle style = MenuStyle::Load();
  // The run managers are ensured before any of the menu's components are created.
  EnsureRunManagers(style);
  TournamentsConfig* career = GameAssets::Loaded() ? GameAssets::tournaments() : nullptr;
  Canvas* canvas = menu::MakeCanvas("MenuCanvas", 0);
  RectTransform* root = &canvas->rectTransform();
  auto* menu = root->Object().AddComponent<MenuManager>();
  menu->config = career;
  // With no career there is no tournament count, so one backdrop is built per look instead.
  BuildScenery(root, style, *menu, career ? career->tournaments.size() : style.scenery.size());
  BuildCoins(root, style);
  BuildOpponentCard(root, style, *menu);
  Button* play = ui::ChunkyButton("PlayButton", root, Vector2(0.5f, 0), Vector2(0, 300), Vector2(640, 200), "menu_play",
                                  style.play);
  // The delegate holds a plain pointer to the menu. That component sits on the root object above
  // the button, so the two belong to the same hierarchy.
  play->onClick += Delegate<void()>::Bind<&MenuManager::PlayCurrentMatch>(menu);
  menu->deactiveOnTransition.push_back(&play->Object());
  // The hub exists before the entries and screens because their builders take its pointer. Its
  // view fields are filled only as those builders return, so a builder must not read them while it
  // is building.
  auto* hub = root->Object().AddComponent<MenuHub>();
  hub->sceneLoader = root->Object().AddComponent<SceneLoader>();
  hub->menu = menu;
  menu::BuildHubEntries(root, style, hub);
  menu::TourScreens tours = menu::BuildTourScreens(root, style, hub, menu, career);
  hub->toursView = tours.tours;
  hub->upgradesView = menu::BuildUpgradesScreen(root, style, hub);
  hub->optionsView = menu::BuildOptionsScreen(root, style, hub, menu::LoadToggleRows());
  // Over a screen the player has chosen to open, not over the menu's entries on its first visit.
  menu::BuildOneTimePopup(RectTransform::Of(tours.tours->Object()), style, "tours");
  // Needs upgradesView, so it must stay after the line that assigns it.
  menu::BuildOneTimePopup(RectTransform::Of(hub->upgradesView->Object()), style, "upgrades");
  BuildMusic();
}

}  // namespace netkick::scenes
