#include "game/progression/MatchPictures.h"

#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/CareerLink.h"
#include "game/progression/MatchConfig.h"
#include "game/progression/TournamentConfig.h"

namespace MatchPictures {

void Preload(const TournamentConfig* current, const TournamentConfig* next) {
  static std::vector<std::shared_ptr<engine::Sprite>> held;
  std::vector<std::shared_ptr<engine::Sprite>> kept;
  auto keep = [&kept](std::shared_ptr<engine::Sprite> sprite) {
    if (sprite) kept.push_back(std::move(sprite));
  };
  for (const TournamentConfig* t : {current, next}) {
    if (!t) continue;
    keep(LoadPicture(t->trophySprite));
    for (const MatchConfig& m : t->matches) {
      const CareerLink::Opponent o = CareerLink::Describe(m.characterConfig);
      keep(LoadRoundPicture(o.flag));  // the ladder
      keep(LoadRoundPicture(m.icon));
      keep(LoadRoundPicture(m.defeatedIcon));
      if (t != current) continue;  // the next tournament's matches come with a load of their own
      keep(LoadPicture(o.flag));           // the versus screen
      keep(LoadRoundPicture(o.portrait));  // the scoreboard and the end screens
    }
  }
  held = std::move(kept);
}

}  // namespace MatchPictures
