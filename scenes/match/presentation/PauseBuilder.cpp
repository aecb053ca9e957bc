/*
 * Builds the pause canvas in one of two variants, for a match or for the menu, with its leave
 * question and credits. Each of these is a dimmed overlay with a card on it, hidden at first.
 * PausePanel is the centre: the buttons call it, and it holds pointers to the card, the countdown,
 * the credits and the leave listener, which points back to it. The match variant also gets a pause
 * button and a MinimizeHandler.
 */
#include "scenes/match/presentation/PauseBuilder.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/presentation/pause/CreditsRoll.h"
#include "game/presentation/pause/LeaveGameListener.h"
#include "game/presentation/pause/MinimizeHandler.h"
#include "game/presentation/pause/PausePanel.h"
#include "scenes/match/presentation/CanvasFit.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/UiKit.h"

using namespace engine;

namespace netkick::scenes {
namespace {

using D0 = Delegate<void()>;

// Dims what lies behind with a layer that is 72% opaque. The object it returns is also the parent
// for the card, so hiding the view hides the card with it.
UIView* Overlay(const char* name, RectTransform* parent, const PresentationTuning& t) {
  RectTransform* rect = ui::Fill(name, parent);
  ui::Paint(rect, Color(0.02f, 0.05f, 0.1f, 0.72f));
  auto* view = rect->Object().AddComponent<UIView>();
  // Without this the overlay would cover the screen as soon as the scene starts.
  view->startHidden = true;
  (void)t;
  return view;
}

RectTransform* Card(const char* name, RectTransform* parent, Vector2 size, const PresentationTuning& t) {
  RectTransform* card = ui::Box(name, parent, {0.5f, 0.5f}, {0, 0}, size);
  ui::Paint(card, t.inkEdge, 52);
  ui::Paint(ui::Fill("Face", card, 10), t.ink, 44);
  return card;
}

// The round button at the top of the play screen: two bars.
Button* PauseButton(RectTransform* parent, const PresentationTuning& t) {
  // Anchored to the parent's lower-left corner and hanging below it: the 120 box spans 30 to 150
  // units under that edge.
  RectTransform* rect = ui::Box("PauseButton", parent, {0, 0}, {70, -90}, {120, 120});
  ui::Disc(rect, Color(t.ink.r, t.ink.g, t.ink.b, 0.85f));
  // The bars are 20 wide and centred 18 to either side, which leaves a gap of 16. They ignore taps
  // so that the disc behind them, which belongs to the button, gets them.
  for (float x : {-18.0f, 18.0f}) ui::Paint(ui::Box("Bar", rect, {0.5f, 0.5f}, {x, 0}, {20, 56}), t.text, 6)->raycastTarget = false;
  return rect->Object().AddComponent<Button>();
}

void BuildCredits(RectTransform* root, PauseScreens& out, PausePanel* panel, const PresentationTuning& t) {
  out.creditsView = Overlay("Credits", root, t);
  RectTransform* card = Card("CreditsCard", RectTransform::Of(out.creditsView->Object()), {900, 1200}, t);
  ui::WriteKey(ui::Box("Title", card, {0.5f, 1}, {0, -90}, {800, 110}), "credits_title", {80, t.gold});
  RectTransform* window = ui::Box("Window", card, {0.5f, 0.5f}, {0, -20}, {780, 820});
  ui::Paint(window, Color(0, 0, 0, 0.2f), 30);
  // Clips the roll to the window; without it the lines would slide over the title and the close
  // button.
  window->Object().AddComponent<Mask>();
  RectTransform* roll = ui::Box("Roll", window, {0.5f, 0.5f}, {0, 0}, {740, 700});
  const char* lines[] = {"credits_game", "credits_sound", "credits_thanks"};
  // The bound has to match the number of keys above. Each line is 200 high and they are 230 apart,
  // so the third ends at -680, inside the roll's 700.
  for (int i = 0; i < 3; ++i) {
    Text* text = ui::WriteKey(ui::Box(lines[i], roll, {0.5f, 1}, {0, -120 - i * 230.0f}, {720, 200}), lines[i], {54, t.text});
    text->SetWrap(true);
  }
  auto* credits = roll->Object().AddComponent<CreditsRoll>();
  credits->content = roll;
  // Half the window (410) plus half the roll (350) is 760, so the roll starts just below the
  // window and ends just above it, out of sight both times. A change to either height has to be
  // carried over to these two values.
  credits->startY = -760;
  credits->endY = 760;
  panel->timelineCredits = credits;
  panel->creditsView = out.creditsView;
  Button* close = ui::ChunkyButton("Close", card, {0.5f, 0}, {0, 110}, {480, 140}, "common_close", {t.calm, t.calmBase, 54, 40});
  close->onClick += D0::Bind<&PausePanel::CloseCredits>(panel);
}

}  // namespace

PauseScreens BuildPauseScreens(const PresentationTuning& t, bool menu, RectTransform* pauseButtonParent) {
  PauseScreens out;
  // Order 40 lies between the match-end canvas at 30 and the canvas for flying coins at 60.
  SceneObject* canvas = MakeCanvas(menu ? "MenuPauseCanvas" : "PauseCanvas", 40);
  RectTransform* root = RectTransform::Of(*canvas);
  RectTransform* safe = ui::Fill("Safe", root);
  safe->Object().AddComponent<SafeArea>();

  UIView* view = Overlay("PausePanel", root, t);
  RectTransform* panelRect = RectTransform::Of(view->Object());
  out.panel = panelRect->Object().AddComponent<PausePanel>();
  PausePanel* panel = out.panel;
  panel->menu = menu;
  panel->thisView = view;

  // The menu variant needs the extra height for its third button, whose lower edge is at -765; in
  // a match the last button ends at -575, inside 680.
  RectTransform* card = Card("PauseObjects", panelRect, {820, menu ? 900.0f : 680.0f}, t);
  panel->_pauseObjects = &card->Object();
  ui::WriteKey(ui::Box("Title", card, {0.5f, 1}, {0, -100}, {700, 120}), "pause_title", {96, t.text});
  Button* resume = ui::ChunkyButton("Resume", card, {0.5f, 1}, {0, -300}, {600, 160}, "pause_resume", {t.go, t.goBase, 62, 44});
  resume->onClick += Delegate<void()>::FromCallable([panel] { panel->Pause(false); });
  Button* leave = ui::ChunkyButton("Leave", card, {0.5f, 1}, {0, -500}, {600, 150}, "pause_leave", {t.warm, t.warmBase, 56, 40});
  leave->onClick += D0::Bind<&PausePanel::Exit>(panel);
  panel->_leave = &leave->Object();
  // Shares its place with the leave button. That works because the two belong to different
  // variants and are not meant to be shown together.
  Button* credits = ui::ChunkyButton("CreditsButton", card, {0.5f, 1}, {0, -500}, {600, 150}, "pause_credits",
                                     {t.calm, t.calmBase, 56, 40});
  credits->onClick += D0::Bind<&PausePanel::OpenCredits>(panel);
  panel->_credits = &credits->Object();
  Button* quit = ui::ChunkyButton("Quit", card, {0.5f, 1}, {0, -690}, {600, 150}, "pause_quit", {t.warm, t.warmBase, 56, 40});
  quit->onClick += D0::Bind<&PausePanel::Exit>(panel);
  panel->_quit = &quit->Object();
  for (auto* o : {&leave->Object(), &credits->Object(), &quit->Object()}) o->SetActive(false);  // the panel picks its variant's

  // A child of the panel and not of the card, so the countdown can still be seen when the card,
  // which the panel knows as `_pauseObjects`, is switched off.
  RectTransform* count = ui::Box("Countdown", panelRect, {0.5f, 0.5f}, {0, 60}, {600, 460});
  panel->_countdownText = ui::Write(count, "", {380, t.gold});

  // The leave-game question.
  out.leaveView = Overlay("LeaveGame", root, t);
  RectTransform* leaveCard = Card("LeaveCard", RectTransform::Of(out.leaveView->Object()), {860, 760}, t);
  ui::WriteKey(ui::Box("Title", leaveCard, {0.5f, 1}, {0, -110}, {760, 110}), "leave_title", {74, t.text});
  Text* body = ui::WriteKey(ui::Box("Body", leaveCard, {0.5f, 1}, {0, -250}, {740, 150}), "leave_body",
                            {48, t.muted, TextAnchor::MiddleCenter, false});
  body->SetWrap(true);
  // Sits on the canvas root and not on the leave view, so it does not depend on an object that
  // starts hidden.
  out.leave = root->Object().AddComponent<LeaveGameListener>();
  out.leave->_leaveGame = out.leaveView;
  out.leave->_pausePanel = panel;
  // The two point at each other: the panel can raise the question, and the listener can go back to
  // the panel once it is answered.
  panel->leaveGameListener = out.leave;
  Button* confirm = ui::ChunkyButton("Confirm", leaveCard, {0.5f, 0}, {0, 290}, {600, 150}, "leave_confirm",
                                     {t.warm, t.warmBase, 56, 40});
  confirm->onClick += D0::Bind<&LeaveGameListener::Quit>(out.leave);
  Button* cancel = ui::ChunkyButton("Cancel", leaveCard, {0.5f, 0}, {0, 110}, {600, 150}, "leave_cancel",
                                    {t.go, t.goBase, 56, 40});
  cancel->onClick += D0::Bind<&LeaveGameListener::Resume>(out.leave);

  // Needs the panel, which its close button calls and which receives the credits view and the
  // roll.
  BuildCredits(root, out, panel, t);

  // The menu variant has no pause button and no minimize handler, so code that reads these two
  // fields has to expect them to be unset there.
  if (!menu) {
    out.pauseButton = PauseButton(pauseButtonParent ? pauseButtonParent : safe, t);
    out.pauseButton->onClick += D0::Bind<&PausePanel::OpenPause>(panel);
    panel->_pauseButton = &out.pauseButton->Object();
    out.minimize = root->Object().AddComponent<MinimizeHandler>();
    out.minimize->pause = panel;
    out.minimize->pauseView = view;
  }
  return out;
}

}  // namespace netkick::scenes
