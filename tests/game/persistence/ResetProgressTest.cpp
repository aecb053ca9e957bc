/*
 * Erases saved progress by two routes and checks that the store ends up empty. The first calls
 * ResetAll on live cards, a character and a booster pack, which must return to their defaults in
 * memory as well as on disk. The second runs the whole game with the command-line flag and reads
 * its exit code and printed message.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CharacterDataSO.h"
#include "game/economy/CoinsManager.h"
#include "game/persistence/ResetDataSO.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;
using netkick::testing::TempDir;

namespace {

class ResetProgressTest : public EngineTest {};

TEST_F(ResetProgressTest, TheResetLeavesNoKeySoTheNextStartIsAFirstStart) {
  auto catalog = CardCatalog::Load();
  catalog->Enable();
  CharacterDataSO* player = catalog->Character("player");
  // Each change from here on puts something other than a default into a place the reset must
  // reach; otherwise the checks below could pass on untouched state.
  catalog->Card("c08")->IncreaseProgression();
  player->EquipCard(catalog->Card("c08"), 0);
  PreferenceStore::SetInt("current_coins", 500);
  PreferenceStore::SetInt("Loaded", 1);
  BoosterPackSO* pack = catalog->Pack("pro_pack");
  pack->SetIsFree(true);

  ResetDataSO reset;
  reset._cards = catalog->Pool("collection");
  reset._characters = {player};
  reset._boosters = {pack};
  bool careerReset = false;
  reset.resetTournaments = engine::Delegate<void()>::FromCallable([&] { careerReset = true; });
  auto report = reset.ResetAll();

  // This is read after every object has been reset, so one that saved its defaults back into the
  // store would fail here.
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  // At least four: the card's record, the character's slots, the coins and the "Loaded" flag.
  // Other saves may add more.
  EXPECT_GE(report.keysErased, 4u);
  EXPECT_EQ(report.cards, catalog->cards().size());
  EXPECT_EQ(player->GetCard(0), player->DefaultCard());
  EXPECT_FALSE(pack->IsFree());
  EXPECT_TRUE(careerReset);
  EXPECT_TRUE(engine::Console::HistoryContains("// All Datas Cleared", engine::LogType::Log));
  EXPECT_EQ(PreferenceStore::GetInt("Loaded", 0), 0);
}

TEST_F(ResetProgressTest, TheCommandLineFlagErasesTheStoreAndQuits) {
  TempDir folder;
  engine::Application::SetPersistentDataPath(folder.path());
  PreferenceStore::SetInt("current_coins", 900);
  PreferenceStore::SetString("card_c01_key", "{}");

  // The count must match the entries in the vector, which lives only until the end of this
  // statement.
  auto parsed = netkick::app::ParseCommandLine(
      4, std::vector<const char*>{"netkick", "--reset-progress", "--data-dir", folder.path().c_str()}.data());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  parsed.options.assetsDir = engine::Application::assetsPath();
  ::testing::internal::CaptureStdout();
  int code = netkick::app::RunGame(parsed.options, "netkick");
  std::string out = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("erased 2 saved keys from " + folder.file(PreferenceStore::kFileName)), std::string::npos) << out;
  EXPECT_FALSE(PreferenceStore::HasKey("current_coins"));
  EXPECT_TRUE(PreferenceStore::Keys().empty());
  // The data path is shared by the whole process, so it is put back before `folder` goes out of
  // scope.
  engine::Application::SetPersistentDataPath(dataDir());
}

}  // namespace
