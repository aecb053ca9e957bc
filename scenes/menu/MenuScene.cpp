#include "scenes/menu/MenuScene.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerCurrencyUIView.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicPlayer.h"
#include "game/framework/boot/GameAssets.h"
#include "game/framework/text/GenericText.h"
#include "game/progression/MenuManager.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/menu/MenuStyle.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// One backdrop per tournament: its sky over its court's ground; the menu shows the current one.
void BuildScenery(RectTransform* root, const MenuStyle& style, MenuManager& menu, size_t tournaments) {
  for (size_t i = 0; i < tournaments; ++i) {
    const MenuStyle::Scenery& look = style.scenery[i % style.scenery.size()];
    RectTransform* scenery = ui::Fill(fmt::format("Scenery{:02}", i + 1), root);
    ui::Gradient(scenery, look.top, look.bottom);
    RectTransform* ground = ui::Box("Ground", scenery, Vector2(0.5f, 0), Vector2(0, 300), Vector2(1200, 600));
    ui::Paint(ground, look.ground)->raycastTarget = false;
    RectTransform* net = ui::Box("Net", scenery, Vector2(0.5f, 0), Vector2(0, 640), Vector2(1000, 14));
    ui::Paint(net, Color(1, 1, 1, 0.85f))->raycastTarget = false;
    scenery->Object().SetActive(false);
    menu._backgroundScenary.push_back(&scenery->Object());
  }
}

void BuildCoins(RectTransform* root, const MenuStyle& style) {
  RectTransform* pill = ui::Box("Coins", root, Vector2(1, 1), Vector2(-230, -110), Vector2(380, 110));
  ui::Paint(pill, style.menu.card, 55);
  auto* coin = ui::Box("CoinIcon", pill, Vector2(0, 0.5f), Vector2(65, 0), Vector2(76, 76))->Object().AddComponent<Image>();
  coin->sprite = SpriteFactory::Circle(76);
  coin->SetColor(style.menu.accent);
  RectTransform* amount = ui::Box("Amount", pill, Vector2(0.5f, 0.5f), Vector2(40, 0), Vector2(260, 90));
  ui::Label(amount, "0", {56, style.menu.text, TextAnchor::MiddleRight, true});
  amount->Object().AddComponent<PlayerCurrencyUIView>();
}

void BuildOpponentCard(RectTransform* root, const MenuStyle& style, MenuManager& menu) {
  const MenuStyle::Menu& m = style.menu;
  menu._tournamentName = ui::Label(ui::Box("Tournament", root, Vector2(0.5f, 1), Vector2(0, -300), Vector2(1000, 100)), "",
                                   {m.tournamentSize, m.text, TextAnchor::MiddleCenter, true});
  RectTransform* card = ui::Box("OpponentCard", root, Vector2(0.5f, 0.5f), Vector2(0, 180), Vector2(860, 900));
  ui::Paint(card, m.cardEdge, 60);
  RectTransform* inner = ui::Fill("Inner", card);
  inner->Stretch(10, 10, 10, 10);
  ui::Paint(inner, m.card, 52);
  ui::LocalizedLabel(ui::Box("NextOpponent", inner, Vector2(0.5f, 1), Vector2(0, -80), Vector2(760, 80)),
                     "versus_next_opponent", {48, m.muted, TextAnchor::MiddleCenter, false});
  RectTransform* frame = ui::Box("FlagFrame", inner, Vector2(0.5f, 0.5f), Vector2(0, 90), Vector2(420, 420));
  ui::Paint(frame, m.flagFrame, 40);
  RectTransform* flagBox = ui::Fill("Background", frame);
  flagBox->Stretch(12, 12, 12, 12);
  menu._bgImage = ui::Paint(flagBox, Color(1, 1, 1, 1), 30);
  RectTransform* portrait = ui::Fill("Flag", flagBox);
  portrait->Stretch(40, 40, 40, 40);
  menu._enemyImage = portrait->Object().AddComponent<Image>();
  menu._enemyImage->preserveAspect = true;
  menu._enemyImage->raycastTarget = false;
  menu._enemyNameBackground = ui::Label(ui::Box("NameShadow", inner, Vector2(0.5f, 0), Vector2(6, 224), Vector2(800, 120)), "",
                                        {m.opponentSize, Color(0, 0, 0, 0.45f), TextAnchor::MiddleCenter, true});
  menu._enemyName = ui::Label(ui::Box("Name", inner, Vector2(0.5f, 0), Vector2(0, 230), Vector2(800, 120)), "",
                              {m.opponentSize, m.text, TextAnchor::MiddleCenter, true});
  menu._matchType = ui::Label(ui::Box("Stage", inner, Vector2(0.5f, 0), Vector2(0, 110), Vector2(760, 80)), "",
                              {m.stageSize, m.accent, TextAnchor::MiddleCenter, true});
}

void BuildMusic() {
  SceneObject* music = CreateObject("MenuMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->outputGroup = "Music";
  auto* player = music->AddComponent<MusicPlayer>();
  player->_audioSource = source;
  player->_music = Tarnel::AudioLibrary::Loaded() ? Tarnel::AudioLibrary::Music("menu_theme") : nullptr;
}

}  // namespace

void BuildMenuScene(Scene&) {
  MenuStyle style = MenuStyle::Load();
  EnsureRunManagers(style);
  TournamentsConfig* career = GameAssets::Loaded() ? GameAssets::tournaments() : nullptr;
  Canvas* canvas = ui::MakeCanvas("MenuCanvas", 0);
  RectTransform* root = &canvas->rectTransform();
  auto* menu = root->Object().AddComponent<MenuManager>();
  menu->config = career;
  BuildScenery(root, style, *menu, career ? career->tournaments.size() : style.scenery.size());
  BuildCoins(root, style);
  BuildOpponentCard(root, style, *menu);
  Button* play = ui::ChunkyButton("PlayButton", root, Vector2(0.5f, 0), Vector2(0, 300), Vector2(640, 200), "menu_play",
                                  style.play);
  play->onClick += Delegate<void()>::Bind<&MenuManager::PlayCurrentMatch>(menu);
  menu->deactiveOnTransition.push_back(&play->Object());
  BuildMusic();
}

}  // namespace netkick::scenes
