#pragma once
// The loading curtain's canvas and its view: a deep blue screen crossed by a red and a yellow
// stripe, the game's name over a strip of net, and a loading line. Built hidden, on top of every
// other canvas, on the object of the persistent LoadingUIView.
namespace netkick::scenes {

struct MenuStyle;

void BuildLoadingCurtain(const MenuStyle& style);

}  // namespace netkick::scenes
