#pragma once
// The two GenericText kinds over the engine's text widget on the same object: NormalText shows
// its text as written, RichTextLabel reads the rich-text tags (<b>, <color>, <size>). Each looks
// the widget up when created and again when a text is set while it is still missing.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/text/GenericText.h"

namespace CustomGenericText {

class WidgetText : public GenericText {
 public:
  void Awake() override { FindWidget(); }
  engine::Text* widget() const { return widget_.Get(); }

 protected:
  explicit WidgetText(bool rich) : rich_(rich) {}
  std::string ReadText() const override;
  void WriteText(std::string text) override;
  engine::Color ReadColor() const override;
  void WriteColor(engine::Color color) override;

 private:
  engine::Text* FindWidget();
  engine::Ref<engine::Text> widget_;
  bool rich_;
  bool warned_ = false;
};

class NormalText : public WidgetText {
 public:
  NormalText() : WidgetText(false) {}
};

class RichTextLabel : public WidgetText {
 public:
  RichTextLabel() : WidgetText(true) {}
};

}  // namespace CustomGenericText
