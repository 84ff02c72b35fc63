/*
 * Switches SDL's text input to follow the engine field being typed into. sync compares that field
 * with the remembered one and, only on a change, drops the composition, records the new field's
 * rectangle and starts or stops SDL. handle updates the composition from events in between, and
 * decorate draws it from the recorded rectangle.
 */
#include "platform/sdl/text_entry.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_router.h"

namespace platform {

namespace {
constexpr engine::Color kCompositionBack{0.1f, 0.1f, 0.14f, 0.92f};
constexpr engine::Color kCompositionText{1, 0.95f, 0.6f, 1};
}  // namespace

TextEntry::TextEntry(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
  // Desktop SDL starts with text input on; it stays off until a field is typed into.
  SDL_StopTextInput();
}

void TextEntry::handle(const SDL_Event& e) {
  if (e.type == SDL_TEXTEDITING) composition_ = e.edit.text;
  if (e.type == SDL_TEXTINPUT) composition_.clear();
}

void TextEntry::sync(engine::World& world) {
  engine::InputField* typing = engine::fieldTypedInto(world);
  // An inactive or disabled field counts as none, so hiding it closes text input too.
  if (typing && !typing->isActiveAndEnabled()) typing = nullptr;
  // Leaving here while the field is unchanged keeps the composition, which the clear below would
  // otherwise wipe on each call.
  if (typing == field_.get()) return;
  field_ = engine::Ref<engine::InputField>(typing);
  composition_.clear();
  if (!typing) {
    SDL_StopTextInput();
    return;
  }
  fieldRect_ = typing->screenRect();
  // The candidate window goes under the field: window points, y down.
  int ww = 0, wh = 0, rw = 0, rh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &rw, &rh) != 0 || rw <= 0 || rh <= 0) {
    rw = ww;
    rh = wh;
  }
  const float sx = rw > 0 ? static_cast<float>(ww) / static_cast<float>(rw) : 1;
  const float sy = rh > 0 ? static_cast<float>(wh) / static_cast<float>(rh) : 1;
  // Field rectangles are in renderer pixels, y up: with output 1600 high, a window 800 high and a
  // field at y 100, height 40, the top is (1600 - 100 - 40) * 0.5 = 730.
  SDL_Rect r{static_cast<int>(fieldRect_.x * sx),
             static_cast<int>((static_cast<float>(rh) - fieldRect_.y - fieldRect_.height) * sy),
             static_cast<int>(fieldRect_.width * sx), static_cast<int>(fieldRect_.height * sy)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void TextEntry::decorate(engine::DrawList& list) const {
  if (!field_ || composition_.empty()) return;
  // A field at y 100, height 50, gets a box 30 high from y 66 to 96, leaving a gap of 4.
  const float height = std::max(24.0f, fieldRect_.height * 0.6f);
  const engine::Rect box{fieldRect_.x, fieldRect_.y - height - 4, fieldRect_.width, height};
  engine::DrawCommand back;
  back.kind = engine::DrawCommand::Kind::Quad;
  back.layer = engine::DrawLayer::Screen;
  back.color = kCompositionBack;
  back.centre = {box.x + box.width / 2, box.y + box.height / 2};
  back.size = {box.width, box.height};
  list.commands.push_back(back);
  engine::DrawCommand text;
  text.kind = engine::DrawCommand::Kind::Text;
  text.layer = engine::DrawLayer::Screen;
  text.color = kCompositionText;
  text.text = composition_;
  text.fontSize = static_cast<int>(height * 0.75f);
  text.valign = engine::VerticalAlign::Middle;
  text.box = {box.x + 6, box.y, std::max(0.0f, box.width - 12), box.height};
  list.commands.push_back(text);
}

}  // namespace platform
