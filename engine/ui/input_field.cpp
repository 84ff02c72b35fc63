/*
 * Changes a field's text and runs the bindings for a change or the end of an edit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/utf8.h"

namespace engine {

ENGINE_REGISTER(InputField, Widget)

void InputField::setText(const std::string& newText) {
  std::string cut = cutToWholeClusters(newText, characterLimit);
  if (cut == text) return;
  text = cut;
  // Bindings are handed this copy, so one that sets the text again does not alter what the later
  // ones receive.
  std::string copy = text;
  invokeAll(onValueChanged, &copy);
}

void InputField::endEdit() {
  std::string copy = text;
  invokeAll(onEndEdit, &copy);
}

}  // namespace engine
