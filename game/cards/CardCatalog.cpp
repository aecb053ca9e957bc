/*
 * Turns six designer data sources into one linked set of card assets. Each loader reads its
 * entries through ReadEach, which rejects repeated ids, and resolves references to other assets by
 * looking them up in the lists already filled. The load order in Build therefore follows these
 * dependencies. The catalog owns the assets through unique_ptr, while links between them are plain
 * pointers. Saved progress comes in later, when Enable runs on the finished catalog.
 */
#include "game/cards/CardCatalog.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "game/cards/AttributeDataSO.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardVisualsSO.h"
#include "game/cards/CharacterDataSO.h"

namespace {

// Linear search in load order. The returned pointer is still owned by the list and stays valid
// when the list grows, because the vector moves the unique_ptr and not the asset.
template <class T, class GetId>
T* FindById(const std::vector<std::unique_ptr<T>>& items, const std::string& id, GetId getId) {
  for (const auto& item : items)
    if (getId(*item) == id) return item.get();
  return nullptr;
}

// Cards need their own accessor, ByCardId, because their id method is called CardID and not id.
auto ById = [](const auto& item) -> const std::string& { return item.id(); };
auto ByCardId = [](const CardParameters& c) -> const std::string& { return c.CardID(); };

// Appends what the reader makes of each entry of `field`, refusing a second entry of an id.
template <class T, class Make, class GetId>
void ReadEach(const engine::DataReader& r, const char* field, std::vector<std::unique_ptr<T>>& out, Make make,
              GetId getId) {
  for (const auto& entry : r.Array(field)) {
    auto item = make(entry);
    // The check runs before the item is appended, so an entry cannot collide with itself. The
    // failure is reported on the entry, which points the designer at the second use of the id.
    if (FindById(out, getId(*item), getId)) entry.Fail("id", "\"" + getId(*item) + "\" is used twice");
    out.push_back(std::move(item));
  }
}


// A missing picture is not worth stopping the game for: the card shows without it.
void WarnIfMissing(const std::string& relativePath, const std::string& owner) {
  // With an error code, exists does not throw on a file system error; it returns false, so a path
  // that cannot be checked gives the same warning as a missing one.
  std::error_code ec;
  if (!std::filesystem::exists(engine::Application::assetsPath() + "/" + relativePath, ec))
    engine::Console::Warning(fmt::format("CardCatalog: the picture '{}' of {} is missing", relativePath, owner));
}

}  // namespace

// Defined here, where the asset types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
CardCatalog::~CardCatalog() = default;

std::unique_ptr<CardCatalog> CardCatalog::Load() {
  using engine::DataReader;
  return Build(Sources{DataReader::Load(kVisualsFile), DataReader::Load(kCardsFile), DataReader::Load(kPoolsFile),
                       DataReader::Load(kBoostersFile), DataReader::Load(kAttributesFile),
                       DataReader::Load(kCharactersFile)});
}

// The order matters: cards look up visuals, pools look up cards, boosters look up cards and pools,
// and characters look up attributes, cards and pools. A loader moved ahead of one it depends on
// would find an empty list and treat valid ids as unknown.
std::unique_ptr<CardCatalog> CardCatalog::Build(const Sources& s) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<CardCatalog> c(new CardCatalog());
  c->LoadVisuals(s.visuals);
  c->LoadCards(s.cards);
  c->LoadPools(s.pools);
  c->LoadBoosters(s.boosters);
  c->LoadAttributes(s.attributes);
  c->LoadCharacters(s.characters);
  return c;
}

void CardCatalog::LoadVisuals(const engine::DataReader& r) {
  ReadEach(r, "visuals", visuals_, [](const engine::DataReader& e) { return CardVisualsSO::FromReader(e); }, ById);
  for (const auto& v : visuals_) WarnIfMissing(v->TierImage(), "card visuals \"" + v->id() + "\"");
}

void CardCatalog::LoadCards(const engine::DataReader& r) {
  auto visuals = [this](const std::string& id) { return Visuals(id); };
  ReadEach(r, "cards", cards_, [&](const engine::DataReader& e) { return CardParameters::FromReader(e, visuals); },
           ByCardId);
  for (const auto& card : cards_) WarnIfMissing(card->CardImage(), "card \"" + card->CardName() + "\"");
}

// A pool gets its cards in one of three ways, tried in this order: allCards, then tier, then an
// explicit list of ids. An entry with allCards set to true has its tier and list ignored.
void CardCatalog::LoadPools(const engine::DataReader& r) {
  auto make = [this](const engine::DataReader& e) {
    auto pool = std::make_unique<CardPoolSO>(e.String("id"), e.Bool("populateDictionary", false));
    if (e.Bool("allCards", false)) {
      // Default cards are included here, unlike in a tier pool.
      for (const auto& card : cards_) pool->AddCard(card.get());
    } else if (e.Has("tier")) {
      std::string tier = e.String("tier");
      for (const auto& card : cards_)
        if (!card->IsDefaultCard() && card->VisualsData()->tier() == tier) pool->AddCard(card.get());
      // A tier without cards stops the load, so a misspelt tier name is caught here and not at the
      // first draw.
      if (pool->size() == 0) e.Fail("tier", "no card belongs to tier \"" + tier + "\"");
    } else {
      auto ids = e.Strings("cards");
      // The index goes into the error, so an unknown third id is reported as cards[2]. An id
      // listed twice is added twice, since AddCard does not look for duplicates.
      for (size_t i = 0; i < ids.size(); ++i) {
        CardParameters* card = Card(ids[i]);
        if (!card) e.Fail("cards[" + std::to_string(i) + "]", "names no card \"" + ids[i] + "\"");
        pool->AddCard(card);
      }
    }
    return pool;
  };
  ReadEach(r, "pools", pools_, make, ById);
}

void CardCatalog::LoadBoosters(const engine::DataReader& r) {
  BoosterPackSO::Lookups lookups{[this](const std::string& id) { return Card(id); },
                                 [this](const std::string& id) { return Pool(id); }};
  // Packs come before boxes because each box resolves its pack through Pack.
  ReadEach(r, "packs", packs_, [&](const engine::DataReader& e) { return BoosterPackSO::FromReader(e, lookups); }, ById);
  auto pack = [this](const std::string& id) { return Pack(id); };
  ReadEach(r, "boxes", boxes_, [&](const engine::DataReader& e) { return BoosterBoxSO::FromReader(e, pack); }, ById);
  // ReadEach compares ids within one list only, so the clash between packs and boxes is checked
  // here. Booster tries packs first and would never return a box sharing a pack's id.
  for (const auto& box : boxes_)
    if (Pack(box->id())) r.Fail("boxes", "\"" + box->id() + "\" names both a pack and a box");
}

void CardCatalog::LoadAttributes(const engine::DataReader& r) {
  ReadEach(r, "tables", attributes_, [](const engine::DataReader& e) { return AttributeDataSO::FromReader(e); }, ById);
}

void CardCatalog::LoadCharacters(const engine::DataReader& r) {
  CharacterDataSO::Lookups lookups{[this](const std::string& id) { return Attributes(id); },
                                   [this](const std::string& id) { return Card(id); },
                                   [this](const std::string& id) { return Pool(id); }};
  ReadEach(
      r, "characters", characters_,
      [&](const engine::DataReader& e) { return CharacterDataSO::FromReader(e, lookups); },
      [](const CharacterDataSO& c) -> const std::string& { return c.PlayerID(); });
}

// Call once loading is complete. On a repeated call, cards that are already initialised return
// early and keep their progress, and filled pool lookups are left alone.
void CardCatalog::Enable() {
  for (const auto& pool : pools_) pool->OnEnable();
  for (const auto& card : cards_) card->InitValues();
  for (const auto& pack : packs_) pack->OnEnable();
  for (const auto& character : characters_) character->OnEnable();
}

CardParameters* CardCatalog::Card(const std::string& id) const { return FindById(cards_, id, ByCardId); }
CardPoolSO* CardCatalog::Pool(const std::string& id) const { return FindById(pools_, id, ById); }
BoosterPackSO* CardCatalog::Pack(const std::string& id) const { return FindById(packs_, id, ById); }
BoosterBoxSO* CardCatalog::Box(const std::string& id) const { return FindById(boxes_, id, ById); }
const CardVisualsSO* CardCatalog::Visuals(const std::string& id) const { return FindById(visuals_, id, ById); }
const AttributeDataSO* CardCatalog::Attributes(const std::string& id) const { return FindById(attributes_, id, ById); }

// Packs and boxes share one id space, which LoadBoosters enforces, so the search order does not
// affect the result.
BoosterAbstractSO* CardCatalog::Booster(const std::string& id) const {
  if (BoosterPackSO* pack = Pack(id)) return pack;
  return Box(id);
}

CharacterDataSO* CardCatalog::Character(const std::string& playerId) const {
  return FindById(characters_, playerId, [](const CharacterDataSO& c) -> const std::string& { return c.PlayerID(); });
}
