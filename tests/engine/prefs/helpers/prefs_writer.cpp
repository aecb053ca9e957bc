// Child program for the kill test: writes increasing values into the preference store at the
// given file and prints each value on stdout once every write of it has returned (committed).
// Usage: prefs_writer FILE FIRST_VALUE
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_writer FILE FIRST_VALUE\n");
    return 2;
  }
  engine::Console::SetEchoLevel(engine::LogType::Error);
  if (!engine::PreferenceStore::Open(argv[1])) return 3;
  for (long i = std::atol(argv[2]);; ++i) {
    std::string key = "v" + std::to_string(i);
    // The three types in turn, so every kind of write gets cut short somewhere.
    switch (i % 3) {
      case 0: engine::PreferenceStore::SetInt(key, static_cast<int>(i)); break;
      case 1: engine::PreferenceStore::SetFloat(key, static_cast<float>(i) * 0.5f); break;
      default: engine::PreferenceStore::SetString(key, "value " + std::to_string(i)); break;
    }
    engine::PreferenceStore::SetInt("last", static_cast<int>(i));
    // One write() per line, so the test never sees half a number from a finished write.
    std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
  }
}
