/*
 * Lays out character models in a centred grid, poses each one from the same data file, and adds a
 * light, a floor and a camera. The items to wear are saved before any model is instantiated, so
 * the models are created with that choice already stored. Templates are registered first if there
 * are none, since the grid is filled from the resource list. A data error ends the build with a
 * console message and does not reach the caller.
 */
#include "scenes/characters/CharacterGalleryScene.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/data/DataReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/economy/ShopItemData.h"

namespace netkick::scenes {

using namespace engine;

namespace {

// "wear": shop item ids the user's model puts on (saved as worn, as a purchase would), so the
// portrait tool can picture every look.
void Wear(const std::vector<std::string>& ids) {
  // With no ids nothing is loaded or saved, so the looks already stored stay as they are.
  if (ids.empty()) return;
  std::vector<ShopItemData> items = ShopItemData::LoadAll();
  for (const std::string& id : ids) {
    auto it = std::find_if(items.begin(), items.end(), [&](const ShopItemData& i) { return i.id == id; });
    if (it == items.end()) {
      Console::Warning("CharacterGallery: no shop item \"" + id + "\" to wear");
      continue;
    }
    // One item per type can be worn: choosing an id clears the other items of its type and leaves
    // other types alone. If two ids share a type, the later one wins.
    for (ShopItemData& other : items)
      if (other.type == it->type) other.inUse = other.id == id;
  }
  for (const ShopItemData& item : items) item.SaveData();
}

void Build(const DataReader& data) {
  Wear(data.Has("wear") ? data.Strings("wear") : std::vector<std::string>{});
  std::vector<std::string> models = Resources::List(CharacterConfig::kTemplateFolder);
  std::vector<std::string> only = data.Strings("models");
  // An empty list keeps every template. Otherwise the grid follows the order of this list, a name
  // given twice appears twice, and names without a template are dropped.
  if (!only.empty()) {
    std::vector<std::string> chosen;
    for (const std::string& m : only)
      if (Resources::Has(CharacterConfig::kTemplateFolder + m)) chosen.push_back(CharacterConfig::kTemplateFolder + m);
    models = chosen;
  }

  SceneObject* sun = CreateObject("Sun");
  Vector3 sunEuler = data.Vec3("sunEuler");
  sun->transform().SetRotation(EulerDegrees(sunEuler.x, sunEuler.y, sunEuler.z));
  sun->AddComponent<Light>()->shadowStrength = 0.45f;
  auto sand = Material::Lit(data.Color("sand"));
  CreateObject("Sand")->AddComponent<MeshRenderer>(Primitives::Plane(40, 40), sand)->castShadows = false;

  // At least one column, because the row and column sums below divide by it.
  int columns = std::max(1, data.Int("columns"));
  float spacing = data.Float("spacing");
  std::string state = data.String("state");
  float time = data.Float("normalizedTime");
  float turn = data.Float("turn");
  // Rounds up so that a part-filled last row counts: 7 models in 3 columns give (7 + 2) / 3 = 3
  // rows.
  int rows = (static_cast<int>(models.size()) + columns - 1) / columns;
  for (size_t i = 0; i < models.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    SceneObject* spot = CreateObject("Spot");
    // Centres the grid on the origin. With 4 columns and a spacing of 2, x runs from -3 to 3; rows
    // lie 1.4 times as far apart, here 2.8.
    spot->transform().SetPosition(Vector3((col - (columns - 1) * 0.5f) * spacing, 0, (row - (rows - 1) * 0.5f) * spacing * 1.4f));
    spot->transform().SetRotation(EulerDegrees(0, turn, 0));
    SceneObject* model = Resources::Instantiate(models[i], &spot->transform());
    if (!model) continue;
    CharacterPrefab* prefab = model->GetComponent<CharacterPrefab>();
    if (Animator* a = prefab ? prefab->animator.Get() : nullptr) {
      a->SetEnabled(true);
      a->Play(state, time);
      a->SetSpeed(data.Float("speed", 1));
    }
  }

  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(data.Vec3("cameraPosition"));
  cam->transform().LookAt(data.Vec3("cameraLookAt"));
  cam->AddComponent<Camera>()->fieldOfView = data.Float("fieldOfView");
}

}  // namespace

void BuildCharacterGalleryScene(Scene&) {
  try {
    // Registers the templates only when the folder is empty, so a start that has already loaded
    // the game's assets does not register them twice.
    if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
    Build(DataReader::Load("scenes/character_gallery.json"));
  } catch (const DataError& e) {
    Console::Error(std::string("CharacterGallery not built: ") + e.what());
  }
}

}  // namespace netkick::scenes
