#pragma once
// The run-wide components the title makes: the hub, the coins, the language, the level flow, the
// analytics gateway and the loading curtain. Each keeps itself across scene loads. A scene opened on its own (from the
// command line or a test) makes the ones still missing, so it works without the title.
namespace netkick::scenes {

struct MenuStyle;

void EnsureRunManagers(const MenuStyle& style);

}  // namespace netkick::scenes
