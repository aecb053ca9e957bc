#pragma once
// The run-wide state back to a new process's, for tests that play more than one run in one
// process.
#include "app/RunState.h"

namespace netkick::testing {
using netkick::app::ResetRunState;
}  // namespace netkick::testing
