#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/sprite_art.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(const engine::Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

void tint(SDL_Texture* t, const engine::Color& c) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(c.a));
}

bool opaque(SDL_Surface* s) {
  if (!s || !s->format->Amask) return s != nullptr;
  if (SDL_LockSurface(s) != 0) return false;
  bool all = true;
  for (int y = 0; y < s->h && all; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && all; ++x) all = (row[x] & s->format->Amask) == s->format->Amask;
  }
  SDL_UnlockSurface(s);
  return all;
}

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, engine::SpriteCatalogue catalogue, std::string artDir,
                 std::string fontFile)
    : renderer_(renderer),
      catalogue_(std::move(catalogue)),
      artDir_(std::move(artDir)),
      text_(renderer, std::move(fontFile)),
      floor_(renderer) {
  // Sprites are scaled and turned every frame: smooth sampling keeps their edges clean.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = {upload(renderer_, s), 1, 1};
    SDL_FreeSurface(s);
  }
}

Painter::~Painter() {
  for (auto& [name, img] : images_)
    if (img.texture) SDL_DestroyTexture(img.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

const Painter::Image& Painter::image(const std::string& name) {
  if (name.empty()) return white_;
  auto [it, fresh] = images_.try_emplace(name);
  if (fresh) {
    SDL_Surface* s = loadArtFile(artDir_, name);
    if (!s) s = drawStandInArt(catalogue_.look(name));
    if (s) {
      it->second = {upload(renderer_, s), s->w, s->h, opaque(s)};
      SDL_FreeSurface(s);
    }
  }
  // An image that could not be made draws as a plain rectangle.
  return it->second.texture ? it->second : white_;
}

void Painter::draw(const engine::DrawList& list, PaintTimes* times) {
  width_ = list.view.screenWidth;
  height_ = list.view.screenHeight;
  Uint64 mark = times ? SDL_GetPerformanceCounter() : 0;
  // The renderer may queue what it is given; timing a phase means finishing its work first.
  auto timed = [&](PaintPhase phase) {
    if (!times) return;
    SDL_RenderFlush(renderer_);
    Uint64 now = SDL_GetPerformanceCounter();
    times->add(phase, static_cast<double>(now - mark) /
                          static_cast<double>(SDL_GetPerformanceFrequency()));
    mark = now;
  };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = sdlColor(list.view.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  timed(PaintPhase::Clear);
  using Kind = engine::DrawCommand::Kind;
  for (const engine::DrawCommand& c : list.commands) {
    if (c.color.a <= 0) continue;
    switch (c.kind) {
      case Kind::Quad:
        quad(c);
        timed(c.tile > 0        ? PaintPhase::Floor
              : c.image.empty() ? PaintPhase::Rect
                                : PaintPhase::Sprite);
        break;
      case Kind::Circle:
        disc(c);
        timed(PaintPhase::Disc);
        break;
      case Kind::Line:
        line(c);
        timed(PaintPhase::Line);
        break;
      case Kind::Text:
        label(c);
        timed(PaintPhase::Text);
        break;
    }
  }
  text_.endFrame();
  if (times) ++times->frames;
}

void Painter::quad(const engine::DrawCommand& c) {
  const Image& img = image(c.image);
  if (!img.texture) return;
  if (c.tile > 0.5f && std::fabs(c.angle) < 0.01f && img.texture != white_.texture) {
    SDL_FRect area{c.centre.x - c.size.x / 2, flip(c.centre.y + c.size.y / 2), c.size.x, c.size.y};
    floor_.draw(c.image, {img.texture, img.opaque}, area, c.tile, sdlColor(c.color),
                static_cast<int>(std::lround(width_)), static_cast<int>(std::lround(height_)));
    return;
  }
  float fill = std::clamp(c.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  float w = c.size.x * fill, h = c.size.y;
  // The cut keeps the left edge: the centre moves back along the image's x axis.
  float a = c.angle * kPi / 180;
  float shift = (c.size.x - w) / 2;
  float cx = c.centre.x - std::cos(a) * shift, cy = c.centre.y - std::sin(a) * shift;
  SDL_FRect dst{cx - w / 2, flip(cy) - h / 2, w, h};
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(img.width * fill))), img.height};
  tint(img.texture, c.color);
  SDL_RenderCopyExF(renderer_, img.texture, &src, &dst, -c.angle, nullptr,
                    c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Painter::disc(const engine::DrawCommand& c) {
  float r = std::max(0.5f, c.radius);
  // A rim is the band between the radius and the inner radius; a disc has none inside.
  float inner = c.rim > 0 ? std::max(0.0f, r - c.rim) : 0;
  float cx = c.centre.x, cy = flip(c.centre.y);
  // One run of pixels per row, two where the row crosses the hole: filled rectangles are
  // cheap everywhere, where a fan of thin triangles costs the software renderer a scan of each
  // triangle's bounding box (milliseconds a frame for the sticks' large rings).
  int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  spans_.clear();
  auto run = [&](float from, float to, int y) {
    // Pixels whose centres lie inside [from, to].
    int a = static_cast<int>(std::ceil(from - 0.5f)), b = static_cast<int>(std::floor(to - 0.5f));
    if (b >= a) spans_.push_back({a, y, b - a + 1, 1});
  };
  for (int y = y0; y <= y1; ++y) {
    float dy = static_cast<float>(y) + 0.5f - cy;
    if (dy * dy > r * r) continue;
    float outer = std::sqrt(r * r - dy * dy);
    if (dy * dy >= inner * inner) {
      run(cx - outer, cx + outer, y);
      continue;
    }
    float hole = std::sqrt(inner * inner - dy * dy);
    run(cx - outer, cx - hole, y);
    run(cx + hole, cx + outer, y);
  }
  if (spans_.empty()) return;
  SDL_Color col = sdlColor(c.color);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRects(renderer_, spans_.data(), static_cast<int>(spans_.size()));
}

void Painter::line(const engine::DrawCommand& c) {
  SDL_FPoint a{c.from.x, flip(c.from.y)}, b{c.to.x, flip(c.to.y)};
  float dx = b.x - a.x, dy = b.y - a.y;
  float l = std::sqrt(dx * dx + dy * dy);
  if (l <= 0) return;
  float half = std::max(0.5f, c.width / 2);
  float nx = -dy / l * half, ny = dx / l * half;
  SDL_Color col = sdlColor(c.color);
  SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, col, {0, 0}},
                     {{a.x - nx, a.y - ny}, col, {0, 0}},
                     {{b.x - nx, b.y - ny}, col, {0, 0}},
                     {{b.x + nx, b.y + ny}, col, {0, 0}}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::label(const engine::DrawCommand& c) {
  if (c.text.empty() || c.fontSize <= 0) return;
  int wrap = static_cast<int>(std::max(0.0f, c.box.width));
  TextCache::Rendered r = text_.get(c.text, c.fontSize, wrap, c.align);
  if (!r.texture) return;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  float x = c.box.x;
  if (c.align == engine::TextAlign::Center) x = c.box.x + (c.box.width - w) / 2;
  if (c.align == engine::TextAlign::Right) x = c.box.x + c.box.width - w;
  float y = c.valign == engine::VerticalAlign::Top ? flip(c.box.y + c.box.height)
                                                   : flip(c.box.y + c.box.height / 2) - h / 2;
  x = std::round(x);
  y = std::round(y);
  if (c.shadow) {
    SDL_FRect s{x + 1, y + 1, w, h};
    tint(r.texture, {0, 0, 0, c.color.a * 0.8f});
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &s);
  }
  SDL_FRect dst{x, y, w, h};
  tint(r.texture, c.color);
  SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

}  // namespace platform
