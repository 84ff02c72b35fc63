// A text input field. Typing, and setting the text from code with setText, changes `text` (cut
// to `characterLimit` code points, between grapheme clusters so that an accented letter or a
// joined emoji sequence is kept or dropped whole) and runs onValueChanged with the new text
// when it differs;
// ending the edit (enter, focus lost, the driver) runs onEndEdit with the final text. Writing
// the `text` member directly (scene data) notifies nobody.
#pragma once

#include <string>
#include <vector>

#include "binding.h"
#include "widget.h"

namespace engine {

class InputField : public Widget {
  ENGINE_KIND(InputField)
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit (in code points, whole clusters only)
  std::vector<Binding> onValueChanged;
  std::vector<Binding> onEndEdit;
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("text", text);
    a("characterLimit", characterLimit);
    a("onValueChanged", onValueChanged);
    a("onEndEdit", onEndEdit);
  }
  // Sets the text as if typed and notifies when it changed.
  void setText(const std::string& newText);
  void type(const std::string& newText) { setText(newText); }
  void endEdit();
};

}  // namespace engine
