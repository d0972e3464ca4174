// A widget that shows a line (or lines) of text in a font, size and alignment; its
// colour is the widget colour. Active labels list their text in the scenario report.
#pragma once
#include <string>

#include "engine/ui/NamedEnumCodec.h"
#include "engine/ui/Widget.h"

namespace eng {

class Label : public Widget {
  ENG_COMPONENT(Label)

 public:
  enum class Alignment { Left, Center, Right };

  void Describe(FieldVisitor& v) override;
  bool ReportText(std::string& text) const override;

  const std::string& text() const { return mText; }
  void SetText(const std::string& text);
  const std::string& font() const { return mFont; }
  void SetFont(const std::string& font);
  int fontSize() const { return mFontSize; }
  void SetFontSize(int size);
  Alignment alignment() const { return mAlignment; }
  void SetAlignment(Alignment a);

 private:
  std::string mText;
  std::string mFont;
  int mFontSize = 24;
  Alignment mAlignment = Alignment::Center;
};

inline constexpr const char* kLabelAlignmentNames[] = {"Left", "Center", "Right"};
ENG_NAMED_ENUM_CODEC(Label::Alignment, kLabelAlignmentNames, "label alignment")

}  // namespace eng
