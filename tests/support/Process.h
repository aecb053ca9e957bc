#pragma once
// Runs a program to completion and captures what it printed.
#include <string>
#include <vector>

namespace netkick::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not run or was killed by a signal
  std::string output;  // stdout and stderr together
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// Copies the built assets folder to `dir` so a test can break one file.
void CopyAssets(const std::string& dir);

}  // namespace netkick::testing
