/*
 * Creates the objects a court scene is seen and played through. BuildCourtView places fog, sun and
 * camera from the tuning, BuildSwipeInput ties an on-screen bar to an InputManager, and
 * BuildMatchRules adds the managers; each returns a component so that its caller can go on setting
 * it up. BuildSkyOnly is the fallback that BuildMatchScene takes when its data cannot be read.
 */
#include "scenes/match/CourtView.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameAssets.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "scenes/match/CourtTuning.h"

namespace netkick::scenes {

using namespace engine;

// Brings its own RenderSettings and Sun, as BuildLighting in the match scene does, so a scene that
// calls both ends up with two of each.
Camera* BuildCourtView(const CourtTuning& t) {
  SceneObject* sky = CreateObject("Environment");
  Environment& env = sky->AddComponent<RenderSettings>()->environment;
  env.fog = true;
  env.fogStart = 45;
  env.fogEnd = 160;

  SceneObject* sun = CreateObject("Sun");
  sun->transform().SetRotation(EulerDegrees(t.view.sunEuler.x, t.view.sunEuler.y, t.view.sunEuler.z));
  Light* light = sun->AddComponent<Light>();
  light->color = t.view.sunColor;
  light->intensity = t.view.sunIntensity;

  SceneObject* camObj = CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition(t.view.cameraPosition);
  // Comes after SetPosition because the direction is worked out from where the camera stands.
  camObj->transform().LookAt(t.view.cameraLookAt);
  Camera* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = t.view.fieldOfView;
  cam->farClipPlane = 400;
  return cam;
}

InputManager* BuildSwipeInput(const CourtTuning& t) {
  auto* canvasRt = RectTransform::Create("InputCanvas");
  canvasRt->Object().AddComponent<Canvas>()->SetSortOrder(5);
  auto* back = RectTransform::Create("FillBar", canvasRt);
  back->Place(Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0.5f, 0), Vector2(0, 90), Vector2(520, 34));
  auto* backImage = back->Object().AddComponent<Image>();
  backImage->SetColor(t.fillBarBack);
  // Neither image is a raycast target, so a swipe that starts on the bar is not caught by it.
  backImage->raycastTarget = false;
  auto* fill = RectTransform::Create("Fill", back);
  fill->Stretch(5, 5, 5, 5);
  auto* fillImage = fill->Object().AddComponent<Image>();
  fillImage->SetColor(t.fillBarColor);
  fillImage->type = ImageType::Filled;
  fillImage->fillMethod = FillMethod::Horizontal;
  // The bar starts empty; the fill amount, not the rectangle's size, sets how much of it shows.
  fillImage->SetFillAmount(0);
  fillImage->raycastTarget = false;

  auto* input = CreateObject("InputManager")->AddComponent<InputManager>();
  input->fillImage = fillImage;
  return input;
}

MatchManager* BuildMatchRules() {
  // A hub that already exists is kept together with the data it holds. A new one gets
  // designerGameData just when the assets are loaded.
  if (!GlobalManager::instance) {
    auto* hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    if (GameAssets::Loaded()) hub->designerGameData = GameAssets::gameData();
  }
  auto* rules = CreateObject("MatchManager")->AddComponent<MatchManager>();
  CreateObject("GameManager")->AddComponent<GameManager>();
  return rules;
}

void BuildSkyOnly() {
  auto* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Sky;
}

}  // namespace netkick::scenes
