#include "engine/ui/input_field.h"

namespace engine {

ENGINE_REGISTER(InputField, Widget)

namespace {
// Cuts UTF-8 text to at most `limit` code points.
std::string cutToCodePoints(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == limit) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}
}  // namespace

void InputField::setText(const std::string& newText) {
  std::string cut = cutToCodePoints(newText, characterLimit);
  if (cut == text) return;
  text = cut;
  std::string copy = text;
  invokeAll(onValueChanged, &copy);
}

void InputField::endEdit() {
  std::string copy = text;
  invokeAll(onEndEdit, &copy);
}

}  // namespace engine
