#pragma once
// What the presentation tells the match ball and the swipe input: the intro has ended so play
// opens, the intro flight has landed, a pause has ended (a press begun before it no longer
// counts), a round transition has ended. Each is skipped while the scene has no ball or input.
class InputManager;

class MatchPlayLink {
 public:
  static void OpenPlay();
  static void MarkFirstLoad();
  static void ClearStartedPress(InputManager* input);
  static void MarkTransitionFinished(InputManager* input);
};
