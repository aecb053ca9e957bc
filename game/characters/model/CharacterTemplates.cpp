/*
 * Turns the model list into engine templates. ReadModels loads the rig and the strike library that
 * the list names, and ReadModel resolves each entry against them. RegisterAll then registers one
 * factory per model, which runs CharacterModelBuilder for each copy. Strikes are copied into the
 * models, so the library is needed only while reading.
 */
#include "game/characters/model/CharacterTemplates.h"

#include <memory>
#include <set>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/data/DataReader.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterCustomizer2.h"
#include "game/characters/StrikeLibrary.h"

CharacterModelData CharacterTemplates::ReadModel(const engine::DataReader& r, std::shared_ptr<const CharacterRig> rig,
                                                 const StrikeLibrary& strikes) {
  CharacterModelData m;
  m.name = r.String("name");
  if (m.name.empty()) r.Fail("name", "must not be empty");
  // Moved in before the look is read, since the look is checked against m.rig; the parameter is
  // empty from here on.
  m.rig = std::move(rig);
  m.controller = engine::AnimatorController::Load(r.String("controller"));
  m.look = CharacterLook::FromReader(r.Object("look"), *m.rig);
  bool farSide = r.Enum<bool>("side", {{"near", false}, {"far", true}});
  m.strikes = strikes.List(r, "strikes", farSide);
  m.versusParticles = r.Bool("versusParticles", false);
  return m;
}

std::vector<CharacterModelData> CharacterTemplates::ReadModels(const engine::DataReader& r) {
  auto rig = CharacterRig::Load(r.String("rig"));
  StrikeLibrary strikes = StrikeLibrary::FromReader(engine::DataReader::Load(r.String("strikes")));
  std::vector<CharacterModelData> models;
  std::set<std::string> names;
  for (const engine::DataReader& e : r.Array("models")) {
    models.push_back(ReadModel(e, rig, strikes));
    // Names become template paths, so two equal ones would claim the same path.
    if (!names.insert(models.back().name).second) e.Fail("name", "is used twice: \"" + models.back().name + "\"");
  }
  return models;
}

std::vector<std::string> CharacterTemplates::RegisterAll(const std::string& relativePath) {
  std::vector<std::string> paths;
  for (CharacterModelData& m : ReadModels(engine::DataReader::Load(relativePath))) {
    std::string path = CharacterConfig::kTemplateFolder + m.name;
    // The factory below holds this pointer, so the model data outlives the loop.
    auto data = std::make_shared<const CharacterModelData>(std::move(m));
    // Dressed as each copy is made, so a look bought in the shop shows on the next one.
    engine::Resources::Register(path, [data](engine::Transform* parent) {
      // Dressing changes this copy; the shared data keeps the look from the file, from which each
      // new copy starts.
      CharacterModelData dressed = *data;
      CharacterCustomizer2::DressModel(dressed.name, dressed.look, dressed.rig.get());
      return CharacterModelBuilder::Build(dressed, parent);
    });
    paths.push_back(path);
  }
  return paths;
}
