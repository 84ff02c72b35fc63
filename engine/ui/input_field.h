// A text input field. Typing changes `text` and runs onValueChanged with the new text; ending the
// edit (enter, focus lost, the driver) runs onEndEdit with the final text.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/widget.h"

namespace engine {

class InputField : public Widget {
  ENGINE_KIND(InputField)
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit (in code points)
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
  // Sets the text as if typed (cut to the limit) and notifies.
  void type(const std::string& newText);
  void endEdit();
};

}  // namespace engine
