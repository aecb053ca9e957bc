/*
 * Builds one canvas that survives scene loads and hangs the developer tools on it. Helpers, reset
 * and cheat components sit on the canvas root, while the two panels hold buttons and text lines
 * that are wired to them through click delegates and plain pointers. The frame-rate panel is built
 * first because the debug panel's component needs a reference to it. A corner button outside both
 * panels flips the debug panel between shown and hidden.
 */
#include "scenes/debug/DeveloperOverlay.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardCatalog.h"
#include "game/framework/debug/FPSDisplay.h"
#include "game/framework/debug/MemoryUsageTracker.h"
#include "game/framework/debug/ScreenshotHandler.h"
#include "game/presentation/debug/Cheater.h"
#include "game/presentation/debug/DebugCanvas.h"
#include "scenes/GameAssets.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes {

using namespace engine;
using D0 = Delegate<void()>;

namespace {

const Color kPanel = Color::FromHex(0x101820, 0.9f), kButton = Color::FromHex(0x3A4656), kText = Color::FromHex(0xFFFFFF);
const Color kWarn = Color::FromHex(0xFFC93C);

// Developer labels stay in English: no player ever reads them.
Button* DevButton(const std::string& name, RectTransform* parent, Vector2 position, const std::string& label) {
  // The callers lay these out in a grid: 440 by 96 with gaps of 20 gives columns at 20 and 480 and
  // rows 116 apart (-20, -136, -252, -368). Two columns and three gaps fill the panel's width of
  // 940 exactly, so a change of size here means new positions there.
  RectTransform* root = ui::Box(name, parent, {0, 1}, position, {440, 96}, {0, 1});
  ui::Paint(root, kButton, 18);
  auto* button = root->Object().AddComponent<Button>();
  ui::Write(ui::Fill("Label", root, 8), label, {38, kText, TextAnchor::MiddleCenter, true, false});
  return button;
}

// Makes an empty text line; the component that receives the pointer supplies the words later.
Text* DevLine(const std::string& name, RectTransform* parent, Vector2 position, float width = 900) {
  return ui::Write(ui::Box(name, parent, {0, 1}, position, {width, 56}, {0, 1}), "",
                   {34, kText, TextAnchor::MiddleLeft, false, false});
}

// Shows three separate counters together: the first fills four lines, and each of the other two
// sits on the very text object it writes to. Lines step down by 50, so the sixth starts at -260
// and still ends inside the height of 330.
RectTransform* BuildFpsPanel(RectTransform* root) {
  RectTransform* panel = ui::Box("FpsPanel", root, {1, 1}, {-20, -20}, {460, 330}, {1, 1});
  // The backdrop lets touches through, so the game underneath stays playable while the rates are
  // shown. The debug panel further down keeps its default and is not opened up this way.
  ui::Paint(panel, kPanel, 18)->raycastTarget = false;
  auto* rates = panel->Object().AddComponent<FPSDisplay>();
  rates->fpsValue = DevLine("Fps", panel, {20, -10}, 420);
  rates->averageValue = DevLine("Average", panel, {20, -60}, 420);
  rates->tenPercentValue = DevLine("TenPercent", panel, {20, -110}, 420);
  rates->onePercentValue = DevLine("OnePercent", panel, {20, -160}, 420);
  Text* smooth = DevLine("FrameTime", panel, {20, -210}, 420);
  smooth->Object().AddComponent<Tarnel::Utilities::FPSDisplay>()->text = smooth;
  Text* whole = DevLine("WholeFrames", panel, {20, -260}, 420);
  whole->Object().AddComponent<HC_FpsCounter>()->text = whole;
  return panel;
}

}  // namespace

void InstallDeveloperTools() {
  // The order 3000 lies above the loading curtain's 1000 and the splash's 2000, so the corner
  // button shows over both.
  Canvas* canvas = menu::MakeCanvas("DeveloperCanvas", 3000);
  RectTransform* root = &canvas->rectTransform();
  DontDestroyOnLoad(&root->Object());
  // These components live on the root and not on the debug panel, so hiding the panel does not
  // switch them off.
  auto* cheats = root->Object().AddComponent<Cheater>();
  root->Object().AddComponent<ScreenshotHandler>();
  root->Object().AddComponent<MemoryUsageTracker>();
  auto* skip = root->Object().AddComponent<SkipGD>();
  auto* reset = root->Object().AddComponent<GameReset>();

  RectTransform* fps = BuildFpsPanel(root);
  // Starts hidden; the debug panel's component receives this object as fpsPanel and the "Frame
  // rate" button as togglePanel.
  fps->Object().SetActive(false);

  RectTransform* panel = ui::Box("DebugPanel", root, {0, 1}, {20, -20}, {940, 1080}, {0, 1});
  ui::Paint(panel, kPanel, 18);
  auto* debug = panel->Object().AddComponent<DebugCanvas>();
  debug->togglePanel = DevButton("DebugTogglePanel", panel, {20, -20}, "Frame rate");
  debug->resetScene = DevButton("DebugResetScene", panel, {480, -20}, "Reload scene");
  debug->clearPrefs = DevButton("DebugClearPrefs", panel, {20, -136}, "Erase saves");
  Button* restart = DevButton("DebugResetGame", panel, {480, -136}, "Restart game");
  restart->onClick += D0::Bind<&GameReset::ResetGame>(reset);
  Button* money = DevButton("DebugAddMoney", panel, {20, -252}, "+100,000 coins");
  money->onClick += D0::Bind<&Cheater::AddMoney>(cheats);
  auto* tool = panel->Object().AddComponent<DebugTool>();
  // Without loaded assets or a card catalogue the character stays null, and the rest of the panel
  // is still built.
  tool->character = GameAssets::Loaded() && GameAssets::cards() ? GameAssets::cards()->Character("player") : nullptr;
  Button* coins = DevButton("DebugAddCoins", panel, {480, -252}, "+1,000,000 coins");
  coins->onClick += D0::Bind<&DebugTool::AddCoins>(tool);
  Button* win = DevButton("DebugWin", panel, {20, -368}, "Win the match");
  win->onClick += D0::Bind<&SkipGD::Win>(skip);
  debug->fpsPanel = &fps->Object();
  debug->platform = DevLine("Platform", panel, {20, -490});
  debug->versionNumber = DevLine("VersionNumber", panel, {20, -550});
  tool->debug01 = DevLine("Debug01", panel, {20, -610});
  Text* keys = ui::Write(ui::Box("Keys", panel, {0, 1}, {20, -690}, {900, 160}, {0, 1}),
                         "Ctrl+Q next match   Ctrl+W score   Ctrl+E special   Ctrl+R coins   1 screenshot",
                         {34, kWarn, TextAnchor::UpperLeft, false, false});
  // The list of keys is wider than its 900 box, so it has to wrap into the 160 of height set aside
  // for it.
  keys->SetWrap(true);

  // The corner button that opens and closes the panel.
  RectTransform* corner = ui::Box("DevButton", root, {0, 0}, {20, 20}, {150, 80}, {0, 0});
  ui::Paint(corner, Color::FromHex(0xE63946, 0.85f), 16);
  ui::Write(ui::Fill("Label", corner, 6), "DEV", {40, kText, TextAnchor::MiddleCenter, true, false});
  // The delegate holds a Ref instead of a raw pointer, so a click after the panel is destroyed
  // finds it empty and does nothing.
  Ref<SceneObject> panelRef(&panel->Object());
  corner->Object().AddComponent<Button>()->onClick += D0::FromCallable([panelRef] {
    if (panelRef) panelRef->SetActive(!panelRef->activeSelf());
  });
}

}  // namespace netkick::scenes
