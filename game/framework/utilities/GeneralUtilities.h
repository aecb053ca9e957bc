#pragma once
// The framework's callback types. They are engine delegates, so a subscriber removes itself by
// presenting an equal delegate; the matching event lists are the engine's plain events.
#include <string>

#include "engine/core/Delegate.h"

namespace Tarnel::Utilities {

struct GeneralUtilities {
  using Action = engine::Delegate<void()>;
  using ActionInt = engine::Delegate<void(int)>;
  using ActionString = engine::Delegate<void(const std::string&)>;

  using ActionEvent = engine::Event<>;
  using ActionIntEvent = engine::Event<int>;
  using ActionStringEvent = engine::Event<const std::string&>;
};

}  // namespace Tarnel::Utilities
