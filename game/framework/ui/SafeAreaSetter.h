#pragma once
// The game's name for the engine's safe-area fitting.
#include "engine/ui/SafeArea.h"

class SafeAreaSetter : public engine::SafeArea {};
