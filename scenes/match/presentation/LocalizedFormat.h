#pragma once
// A label whose string-table entry takes values ("First to {0} points wins"): filled when its
// scene starts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/SmartFormat.h"

namespace netkick::scenes {

class LocalizedFormat : public engine::Component {
 public:
  std::string key;
  std::vector<engine::FormatArg> args;
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace netkick::scenes
