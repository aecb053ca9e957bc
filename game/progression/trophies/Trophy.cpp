/*
 * Builds a trophy from a data entry and keeps its win count in the preference store under a key
 * made from its id. FromReader leaves quantityWon at 0, so LoadQuantity has to run before saved
 * wins count.
 */
#include "game/progression/trophies/Trophy.h"

#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Sprite.h"
#include "game/persistence/SaveKeys.h"
#include "game/framework/ui/Pictures.h"

std::string Trophy::SaveKey() const { return SaveKeys::Trophy(std::to_string(id)); }

void Trophy::LoadQuantity() {
  int saved = engine::PreferenceStore::GetInt(SaveKey(), 0);
  // A saved -3 becomes 0, so a loaded count is not negative.
  quantityWon = saved > 0 ? saved : 0;
}

void Trophy::SaveQuantity() const { engine::PreferenceStore::SetInt(SaveKey(), quantityWon); }

std::shared_ptr<Trophy> Trophy::FromReader(const engine::DataReader& reader) {
  auto t = std::make_shared<Trophy>();
  t->id = reader.Int("id");
  if (t->id < 0) reader.Fail("id", "a trophy id is never negative");
  t->nameKey = reader.String("name");
  t->unlockedSpritePath = reader.String("unlockedSprite");
  t->lockedSpritePath = reader.String("lockedSprite");
  t->unlockedSprite = LoadPicture(t->unlockedSpritePath);
  t->lockedSprite = LoadPicture(t->lockedSpritePath);
  return t;
}
