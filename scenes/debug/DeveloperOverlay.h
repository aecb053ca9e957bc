#pragma once
// Developer builds only (`--developer`): a small "DEV" button in the corner of every screen that
// opens the debug panel, the keyboard cheats, the screenshot key "1", the frame-rate panel and the
// memory line in the log. It lives for the whole run.
namespace netkick::scenes {

void InstallDeveloperTools();

}  // namespace netkick::scenes
