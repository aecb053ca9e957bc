// The look shop's rules: one selected item, one worn item per type, a purchase that charges the
// selected price once with its goods in the same save, damaged saves and unknown ids.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/CharacterCustomizer2.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopItemView.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;

namespace {

class ShopTest : public netkick::testing::EngineTest {
 protected:
  // The balance is saved before the coin keeper starts, because the keeper reads it then. One
  // frame passes before the shop is handed over.
  ShopController* MakeShop(int coins) {
    PreferenceStore::SetInt("current_coins", coins);
    engine::CreateObject("Coins")->AddComponent<CoinsManager>();
    auto* shop = engine::CreateObject("Shop")->AddComponent<ShopController>();
    Step(1);
    return shop;
  }
  // Adds a view for one item to the shop's own object and enters it in the shop's list. No click
  // is made, so the selection stays as it was.
  ShopItemView* ViewOf(ShopController* shop, const std::string& id) {
    auto* view = shop->Object().AddComponent<ShopItemView>();
    view->controller = shop;
    view->itemId = id;
    shop->itens.push_back(view);
    return view;
  }
  // Counts in the shop's own item data, so it sees what a purchase or a click has just changed. A
  // result other than 1 means that a type has lost its worn item or has two.
  int WornOfType(ShopController* shop, ShopItemTypes type) {
    int n = 0;
    for (const ShopItemData& item : shop->shopItensData) n += item.type == type && item.inUse;
    return n;
  }
};

TEST_F(ShopTest, TheCatalogueSellsEveryKindOfItemWithOneDefaultEach) {
  struct Case {
    ShopItemTypes type;
    int atLeast;
  };
  for (Case c : {Case{ShopItemTypes::gender, 2}, Case{ShopItemTypes::head, 6}, Case{ShopItemTypes::shirt, 8},
                 Case{ShopItemTypes::shorts, 6}, Case{ShopItemTypes::anklets, 4}}) {
    // The cheapest price starts at 1073741824, so a type with nothing left to sell fails the price
    // check below instead of passing it.
    int items = 0, defaults = 0, cheapest = 1 << 30;
    for (const ShopItemData& item : ShopItemData::Catalog()) {
      if (item.type != c.type) continue;
      ++items;
      defaults += item.startsInUse;
      // Items owned from the start are skipped, as their price says nothing about what a new
      // player can afford.
      if (!item.startsPurchased) cheapest = std::min(cheapest, item.price);
      if (item.startsInUse) {
        // An item worn from the start must also be owned, or the player would wear something still
        // on sale.
        EXPECT_TRUE(item.startsPurchased) << item.id;
      }
    }
    EXPECT_GE(items, c.atLeast) << ShopItemTypeName(c.type);
    EXPECT_EQ(defaults, 1) << ShopItemTypeName(c.type);
    EXPECT_LE(cheapest, 300) << ShopItemTypeName(c.type);  // two or three early matches' pay
  }
}

TEST_F(ShopTest, ABuyChargesTheSelectedPriceOnceAndWearsOnlyThatItemOfItsType) {
  ShopController* shop = MakeShop(1000);
  ShopItemView* coral = ViewOf(shop, "shirt_coral_tee");
  ShopItemView* ocean = ViewOf(shop, "shirt_ocean_tank");
  // Ocean is clicked first so that the coral click has a selection to replace. If both stayed
  // selected, the purchase would charge two prices.
  shop->OnItemClick(ocean);
  shop->OnItemClick(coral);  // the selection now holds the coral tee alone
  ASSERT_EQ(shop->selectedItems.size(), 1u);
  shop->BuyItens();
  // The expected balance uses the price in the shop's data, so the case holds when prices are
  // tuned.
  EXPECT_EQ(CoinsManager::currentCoins, 1000 - shop->Find("shirt_coral_tee")->price);
  EXPECT_TRUE(shop->Find("shirt_coral_tee")->inUse);
  EXPECT_FALSE(shop->Find("shirt_ocean_tank")->purchased);
  // The shirt worn before has to come off in the same purchase, which leaves exactly one of the
  // type in use.
  EXPECT_EQ(WornOfType(shop, ShopItemTypes::shirt), 1);
  // Buying again with nothing selected, or a click on an owned item, charges nothing.
  shop->BuyItens();
  // Coral is owned by now, so the click wears it rather than selecting it for sale, and the
  // purchase that follows has nothing to charge.
  shop->OnItemClick(coral);
  shop->BuyItens();
  EXPECT_EQ(CoinsManager::currentCoins, 1000 - shop->Find("shirt_coral_tee")->price);
  // An owned item is worn by a click.
  shop->OnItemClick(ViewOf(shop, "shirt_white_tank"));
  EXPECT_TRUE(shop->Find("shirt_white_tank")->inUse);
  // Changing shirts also saves a 0 for the one taken off, so a later load does not find two shirts
  // in use.
  EXPECT_EQ(PreferenceStore::GetInt("shirt_coral_tee/inUse"), 0);
  EXPECT_EQ(WornOfType(shop, ShopItemTypes::shirt), 1);
}

TEST_F(ShopTest, ARefusedPurchaseChangesNothingAndRaisesTheRefusal) {
  ShopController* shop = MakeShop(100);
  int refused = 0;
  auto listener = engine::Delegate<void()>::FromCallable([&] { ++refused; });
  CoinsManager::OnCannotBuy += listener;
  shop->OnItemClick(ViewOf(shop, "shirt_gold_tank"));
  shop->BuyItens();
  CoinsManager::OnCannotBuy -= listener;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(CoinsManager::currentCoins, 100);
  // GetInt gives 0 for a key that was never written, so this holds whether the refusal saved
  // nothing or saved a 0.
  EXPECT_EQ(PreferenceStore::GetInt("shirt_gold_tank/purchased"), 0);
  EXPECT_TRUE(shop->Find("shirt_white_tank")->inUse);
  // A refusal also drops the selection, so the next purchase starts from a fresh click.
  EXPECT_EQ(shop->selectedItem, nullptr);
}

TEST_F(ShopTest, DamagedFlagsAndUnknownIdsFallBackToTheDefaults) {
  PreferenceStore::SetInt("shirt_sun_tee/inUse", 7);  // neither 1 nor 0
  // The default shirt is switched off as well, which leaves no valid shirt in use: the 7 counts as
  // not worn and is logged as an error.
  PreferenceStore::SetInt("shirt_white_tank/inUse", 0);
  std::vector<ShopItemData> worn = CharacterCustomizer2::ItemsInUse();
  EXPECT_TRUE(engine::Console::HistoryContains("shirt_sun_tee/inUse", LogType::Error));
  CharacterLook base;
  CharacterLook look = CharacterCustomizer2::Setup(base, worn, nullptr);
  EXPECT_EQ(look.shirtStyle, ShirtStyle::Tank);  // no shirt worn: the default one
  EXPECT_EQ(look.shirt, engine::Color::FromHex(0xF4F4F0));

  ShopItemData stranger;
  // The type is valid but the id is not in the catalogue. Setup goes by the id, logs a warning and
  // keeps the default shirt style.
  stranger.id = "shirt_from_an_old_version";
  stranger.type = ShopItemTypes::shirt;
  look = CharacterCustomizer2::Setup(base, {stranger}, nullptr);
  EXPECT_TRUE(engine::Console::HistoryContains("shirt_from_an_old_version", LogType::Warning));
  EXPECT_EQ(look.shirtStyle, ShirtStyle::Tank);
}

TEST_F(ShopTest, TheHeadSetsTheSkinAndTheBodySetsTheBuild) {
  std::vector<ShopItemData> items;
  for (const ShopItemData& item : ShopItemData::Catalog())
    if (item.id == "head_afro" || item.id == "body_female") items.push_back(item);
  // Both ids must exist in the catalogue, otherwise the checks below would be reading the look's
  // defaults.
  ASSERT_EQ(items.size(), 2u);
  CharacterLook look = CharacterCustomizer2::Setup(CharacterLook{}, items, nullptr);
  // The skin colour comes with the head item and the narrower width with the body item, so both
  // have to be in the list.
  EXPECT_EQ(look.skin, engine::Color::FromHex(0x5C3A1E));
  EXPECT_EQ(look.hairStyle, "afro");
  EXPECT_EQ(look.gender, "female");
  EXPECT_LT(look.width, 1.0f);
}

}  // namespace
