#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Application.h"

int main(int argc, char** argv) {
  auto parsed = netkick::app::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "netkick: %s\n\n%s", parsed.error.c_str(), netkick::app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", netkick::app::UsageText().c_str());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("netkick %s\n", engine::Application::version().c_str());
    return 0;
  }
  return netkick::app::RunGame(parsed.options, argv[0]);
}
