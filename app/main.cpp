#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // The C library's default lets its threshold for giving big blocks their own mapping rise as the
  // game frees them, after which each scene's and each frame's big buffers come from one heap
  // that never shrinks: a drawn match grew from 200 MB to 330 MB resident. Fixed thresholds keep
  // big blocks mapped on their own and the heap's free top handed back.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 256 << 10);
#endif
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
