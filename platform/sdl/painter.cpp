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
      text_(renderer, std::move(fontFile)) {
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
  for (auto& [name, t] : tiles_)
    if (t.texture) SDL_DestroyTexture(t.texture);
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

void Painter::draw(const engine::DrawList& list) {
  width_ = list.view.screenWidth;
  height_ = list.view.screenHeight;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = sdlColor(list.view.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  using Kind = engine::DrawCommand::Kind;
  for (const engine::DrawCommand& c : list.commands) {
    if (c.color.a <= 0) continue;
    switch (c.kind) {
      case Kind::Quad:
        quad(c);
        break;
      case Kind::Circle:
        disc(c);
        break;
      case Kind::Line:
        line(c);
        break;
      case Kind::Text:
        label(c);
        break;
    }
  }
  text_.endFrame();
}

void Painter::quad(const engine::DrawCommand& c) {
  const Image& img = image(c.image);
  if (!img.texture) return;
  if (c.tile > 0.5f && std::fabs(c.angle) < 0.01f && img.texture != white_.texture) {
    tiled(c, img);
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

SDL_Texture* Painter::scaledTile(const std::string& name, const Image& img, int size) {
  ScaledTile& t = tiles_[name];
  if (t.texture && t.size == size) return t.texture;
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {};
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size, size);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetTextureColorMod(img.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(img.texture, 255);
  SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, img.texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(target, img.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  t = {target, size};
  return target;
}

void Painter::tiled(const engine::DrawCommand& c, const Image& img) {
  float x0 = c.centre.x - c.size.x / 2, x1 = c.centre.x + c.size.x / 2;
  float top = flip(c.centre.y + c.size.y / 2), bottom = flip(c.centre.y - c.size.y / 2);
  float vx0 = std::max(x0, 0.0f), vx1 = std::min(x1, width_);
  float vy0 = std::max(top, 0.0f), vy1 = std::min(bottom, height_);
  if (vx0 >= vx1 || vy0 >= vy1) return;
  SDL_Rect clip{static_cast<int>(std::floor(vx0)), static_cast<int>(std::floor(vy0)),
                static_cast<int>(std::ceil(vx1 - std::floor(vx0))),
                static_cast<int>(std::ceil(vy1 - std::floor(vy0)))};
  SDL_RenderSetClipRect(renderer_, &clip);
  // Whole pixels per tile: the scaled copy is made once and then copied as it is.
  int size = std::clamp(static_cast<int>(std::lround(c.tile)), 1, 4096);
  float t = static_cast<float>(size);
  SDL_Texture* tex = scaledTile(c.image, img, size);
  bool plain = tex != nullptr;
  if (!tex) {
    tex = img.texture;
    t = c.tile;
  }
  tint(tex, c.color);
  if (plain && img.opaque)
    SDL_SetTextureBlendMode(tex, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Tiles count from the quad's bottom-left corner, so they stay put on the floor.
  int i0 = static_cast<int>(std::floor((vx0 - x0) / t));
  int i1 = static_cast<int>(std::ceil((vx1 - x0) / t));
  int j0 = static_cast<int>(std::floor((bottom - vy1) / t));
  int j1 = static_cast<int>(std::ceil((bottom - vy0) / t));
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) {
      SDL_Rect dst{static_cast<int>(std::lround(x0 + static_cast<float>(i) * t)),
                   static_cast<int>(std::lround(bottom - static_cast<float>(j + 1) * t)), size,
                   size};
      if (plain) {
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
      } else {
        SDL_FRect f{x0 + static_cast<float>(i) * t, bottom - static_cast<float>(j + 1) * t, t, t};
        SDL_RenderCopyF(renderer_, tex, nullptr, &f);
      }
    }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::disc(const engine::DrawCommand& c) {
  float r = std::max(0.5f, c.radius);
  // A rim is the band between the radius and the inner radius; a disc has none inside.
  float inner = c.rim > 0 ? std::max(0.0f, r - c.rim) : 0;
  int segments = std::clamp(static_cast<int>(r * 1.5f), 12, 96);
  SDL_Color col = sdlColor(c.color);
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<size_t>(segments) * 6);
  SDL_FPoint centre{c.centre.x, flip(c.centre.y)};
  auto at = [&](float radius, float a) -> SDL_Vertex {
    return {{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, col, {0, 0}};
  };
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    if (inner <= 0) {
      v.push_back({centre, col, {0, 0}});
      v.push_back(at(r, a0));
      v.push_back(at(r, a1));
      continue;
    }
    v.push_back(at(inner, a0));
    v.push_back(at(r, a0));
    v.push_back(at(r, a1));
    v.push_back(at(inner, a0));
    v.push_back(at(r, a1));
    v.push_back(at(inner, a1));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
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
