/*
 * Keeps each text that reaches WriteText, in order, so a test can check the whole sequence and not
 * just the last value.
 */
#pragma once
// A text display that only remembers what it was given.
#include <string>
#include <vector>

#include "game/framework/text/GenericText.h"

class FakeText : public CustomGenericText::GenericText {
 public:
  std::vector<std::string> shown;
  engine::Color color;

 protected:
  // Before the first write there is no last element to return, so the text reads as empty.
  std::string ReadText() const override { return shown.empty() ? std::string() : shown.back(); }
  void WriteText(std::string text) override { shown.push_back(std::move(text)); }
  engine::Color ReadColor() const override { return color; }
  void WriteColor(engine::Color c) override { color = c; }
};
