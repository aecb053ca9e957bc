/*
 * Turns a data file into a splash configuration and builds the boot screen from it on a single
 * canvas. All the visuals are children of the canvas root, whose CanvasGroup is handed to the
 * splash controller, so one opacity covers the backdrop, marks, spinner and version together. The
 * controller also receives the timings, the scene to go to and the timed logos, if there are some.
 * A file that cannot be read leads to a short splash on default values.
 */
#include "scenes/loader/SplashScene.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/boot/LoadingCircleAnimation.h"
#include "game/framework/boot/SplashLogo.h"
#include "game/framework/boot/SplashScreenController.h"
#include "game/framework/boot/VersionDisplay.h"
#include "scenes/menu/MenuUi.h"

namespace netkick::scenes {

using namespace engine;

// Sets every field of the configuration, so the defaults in the struct count only when Load falls
// back on them. A new field needs a line here as well, or the file's value is ignored.
SplashConfig SplashConfig::Read(const DataReader& d) {
  SplashConfig c;
  for (const DataReader& l : d.Array("logos")) c.logos.push_back({l.String("name"), l.Float("fadeDuration"), l.Float("duration")});
  c.secondsToLoad = d.Float("secondsToLoad");
  c.fadeDuration = d.Float("fadeDuration");
  c.startingSceneIndex = d.Int("startingSceneIndex");
  c.startingSceneName = d.String("startingSceneName");
  c.spinnerTurnsPerSecond = d.Float("spinnerTurnsPerSecond");
  DataReader k = d.Object("colours");
  c.background = k.Color("background");
  c.sun = k.Color("sun");
  c.sea = k.Color("sea");
  c.sand = k.Color("sand");
  c.ball = k.Color("ball");
  c.text = k.Color("text");
  c.muted = k.Color("muted");
  return c;
}

SplashConfig SplashConfig::Load() {
  try {
    return Read(DataReader::Load(kFile));
  } catch (const DataError& e) {
    Console::Error(std::string("Splash: ") + e.what() + "; going straight to the title");
    // Starts from a fresh configuration, so nothing of a half-read file gets through. That means
    // no logos, no minimum from secondsToLoad and the scene "Loader"; only the fade is cut, from 1
    // to 0.1.
    SplashConfig c;
    c.fadeDuration = 0.1f;
    return c;
  }
}

namespace {

// The studio's mark: a sun setting into the sea over a strip of sand, a ball in the air, and the
// name underneath.
RectTransform* BuildStudioMark(RectTransform* root, const SplashConfig& c, const std::string& name) {
  // The name given goes only into the object's name; the words drawn below are the same for every
  // mark.
  RectTransform* logo = ui::Box("Logo_" + name, root, {0.5f, 0.5f}, {0, 120}, {620, 720});
  RectTransform* badge = ui::Box("Badge", logo, {0.5f, 1}, {0, -260}, {480, 480});
  // The badge has the sea's colour, so the water painted over the sun later blends into it without
  // an edge.
  ui::Paint(badge, c.sea, 90)->raycastTarget = false;
  ui::Disc(ui::Box("Sun", badge, {0.5f, 0.5f}, {0, 30}, {300, 300}), c.sun)->raycastTarget = false;
  // Measured from the badge's bottom, the sun reaches from 120 to 420 and the water from 90 to
  // 210, so the sun's lowest 90 are hidden and it seems to set. The sand fills 0 to 90 and meets
  // the water exactly. The order of painting matters: sun, water, sand.
  ui::Paint(ui::Box("Water", badge, {0.5f, 0}, {0, 150}, {480, 120}), c.sea)->raycastTarget = false;
  ui::Paint(ui::Box("Sand", badge, {0.5f, 0}, {0, 45}, {480, 90}), c.sand, 40)->raycastTarget = false;
  ui::Disc(ui::Box("Ball", badge, {0.5f, 0.5f}, {120, 150}, {90, 90}), c.ball)->raycastTarget = false;
  ui::Write(ui::Box("Name", logo, {0.5f, 0}, {0, 110}, {620, 120}), "AREIA", {110, c.text, TextAnchor::MiddleCenter, true, false});
  ui::Write(ui::Box("Games", logo, {0.5f, 0}, {0, 20}, {620, 70}), "G A M E S", {50, c.muted, TextAnchor::MiddleCenter, false, false});
  return logo;
}

// A logo of the timed sequence: the mark in a group of its own that fades in, holds and fades out.
Tarnel::SplashLogo* BuildTimedLogo(RectTransform* root, const SplashConfig& c, const SplashConfig::Logo& spec) {
  RectTransform* logo = BuildStudioMark(root, c, spec.name);
  // Each timed logo needs a group of its own because they are all built at the same spot and have
  // to fade independently of each other and of the curtain.
  auto* group = logo->Object().AddComponent<CanvasGroup>();
  // The logo passes touches on to the curtain behind it, which swallows them.
  group->SetBlocksRaycasts(false);
  auto* run = logo->Object().AddComponent<Tarnel::SplashLogo>();
  run->canvas = group;
  run->fadeDuration = spec.fadeDuration;
  run->duration = spec.duration;
  return run;
}

}  // namespace

void BuildSplashScene(Scene&) {
  const SplashConfig c = SplashConfig::Load();
  // One canvas over everything: the curtain and all on it outlive the scene until the fade ends.
  Canvas* canvas = menu::MakeCanvas("SplashCanvas", 2000);
  RectTransform* root = &canvas->rectTransform();
  auto* curtain = root->Object().AddComponent<CanvasGroup>();
  ui::Paint(ui::Fill("Curtain", root), c.background);  // takes the touches until the title is in

  auto* controller = root->Object().AddComponent<Tarnel::SplashScreenController>();
  controller->mainCanvas = curtain;
  controller->secondsToLoad = c.secondsToLoad;
  controller->fadeDuration = c.fadeDuration;
  controller->startingSceneIndex = c.startingSceneIndex;
  controller->startingSceneName = c.startingSceneName;
  // Without timed logos the mark is part of the curtain, on screen from the first frame.
  if (c.logos.empty()) BuildStudioMark(root, c, "Curtain");
  // The logos are added in the order of the file; with an empty list the loop does nothing and the
  // fixed mark above stands in.
  for (const SplashConfig::Logo& logo : c.logos) controller->splashLogos.emplace_back(BuildTimedLogo(root, c, logo));

  RectTransform* spinner = ui::Box("LoadingCircle", root, {0.5f, 0}, {0, 330}, {110, 110});
  auto* ring = spinner->Object().AddComponent<Image>();
  ring->sprite = SpriteFactory::RoundedOutline(128, 22);
  ring->SetColor(c.muted);
  ring->raycastTarget = false;
  // A plain ring looks the same at every angle, so this dot is what makes the turning visible. As
  // a child of the spinner it is carried round with it.
  ui::Disc(ui::Box("Dot", spinner, {0.5f, 1}, {0, -11}, {26, 26}), c.sun)->raycastTarget = false;
  spinner->Object().AddComponent<Tarnel::LoadingCircleAnimation>()->duration = c.spinnerTurnsPerSecond;

  // Written empty, because the component on the next line is given this text to fill.
  Text* version = ui::Write(ui::Box("Version", root, {0.5f, 0}, {0, 90}, {700, 60}), "", {34, c.muted, TextAnchor::MiddleCenter, false, false});
  version->Object().AddComponent<Tarnel::VersionDisplay>()->_text = version;
}

}  // namespace netkick::scenes
