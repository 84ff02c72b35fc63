#include "platform/sdl/painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/sdl/sprite_art.h"
#include "platform/sdl/turned_image.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

// Screen coordinates are brought within this many pixels of the screen before they become
// ints: a command far off (a huge scale, a point thrown far away) would otherwise overflow the
// conversion. Nothing on the screen moves: the screen is far inside.
constexpr float kFar = 1 << 20;
float nearScreen(float v, float extent) { return std::clamp(v, -kFar, extent + kFar); }
// The same for a span from `start` of `length`: its ends, only when one lies that far out.
void cutToNearScreen(float& start, float& length, float extent) {
  if (start >= -kFar && start + length <= extent + kFar) return;
  const float end = nearScreen(start + length, extent);
  start = nearScreen(start, extent);
  length = end - start;
}

// A command with a NaN or an infinity in its geometry has no place on the screen.
bool finite(const engine::DrawCommand& c) {
  const float values[] = {c.centre.x, c.centre.y, c.size.x, c.size.y,    c.angle,     c.fill,
                          c.radius,   c.rim,      c.from.x, c.from.y,    c.to.x,      c.to.y,
                          c.width,    c.box.x,    c.box.y,  c.box.width, c.box.height};
  return std::all_of(std::begin(values), std::end(values),
                     [](float v) { return std::isfinite(v); });
}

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

// The smallest rectangle holding both; an empty one holds nothing.
void grow(SDL_Rect& into, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  if (into.w <= 0 || into.h <= 0) {
    into = r;
    return;
  }
  const int x0 = std::min(into.x, r.x), y0 = std::min(into.y, r.y);
  const int x1 = std::max(into.x + into.w, r.x + r.w), y1 = std::max(into.y + into.h, r.y + r.h);
  into = {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
         a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whole pixels around points (SDL's, y down), `margin` more on each side. Points far off any
// screen are brought in to 2^24 pixels, so that the rectangle's ints cannot overflow.
SDL_Rect around(const SDL_FPoint* p, int n, int margin) {
  static constexpr float kReach = 16777216.0f;
  auto in = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kReach, kReach); };
  float x0 = in(p[0].x), x1 = x0, y0 = in(p[0].y), y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, in(p[i].x)), x1 = std::max(x1, in(p[i].x));
    y0 = std::min(y0, in(p[i].y)), y1 = std::max(y1, in(p[i].y));
  }
  const int l = static_cast<int>(std::floor(x0)) - margin,
            t = static_cast<int>(std::floor(y0)) - margin;
  return {l, t, static_cast<int>(std::ceil(x1)) + margin - l + 1,
          static_cast<int>(std::ceil(y1)) + margin - t + 1};
}

// More than this many commands dropped and added, or this share of the screen changed, and the
// frame is painted whole: finding the changes would cost about as much as painting them.
constexpr int kMaxEdits = 256;
constexpr double kWholeShare = 0.7;
// Tiles of a scrolled frame: what it paints again is mostly the screen's widgets where the world
// moved under them, and a repainted pixel there costs more than a few more rectangles.
constexpr int kScrollTile = 8;
// A pixel scrolled costs about what a pixel painted does.
constexpr double kScrollCost = 1.0;
// Rows of the screen painted at a time in a whole repaint into the window's surface: a band's
// pixels stay in the processor's cache while everything over it is drawn.
constexpr int kBand = 64;
// Every this many frames the commands left as they were look their cached copies up again.
constexpr int64_t kLookUpAgain = 30;
// Sprites' copies are kept this many frames unused: a turning combatant comes back to the steps
// of its turn within seconds, and each new copy costs a turn of its image.
constexpr int kSpriteFrames = 600;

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
      surface_(renderer),
      catalogue_(std::move(catalogue)),
      artDir_(std::move(artDir)),
      text_(renderer, std::move(fontFile)),
      sprites_(renderer),
      fill_(renderer, &surface_),
      floor_(renderer, &surface_) {
  // Images drawn without a turned copy (too large for one) are scaled and turned by SDL:
  // smooth sampling keeps their edges clean.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_.texture.reset(upload(renderer_, s));
    white_.width = white_.height = 1;
    SDL_FreeSurface(s);
  }
  SDL_RendererInfo info{};
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                  std::strcmp(info.name, "software") == 0;
  // Drawn into a window's surface, the caches' pixels are written there directly.
  if (keepsPicture_ && SDL_RenderGetWindow(renderer_)) {
    sprites_.keepPixels(true);
    text_.keepPixels(true);
  }
  SDL_AddEventWatch(&Painter::windowEvent, this);
}

Painter::~Painter() { SDL_DelEventWatch(&Painter::windowEvent, this); }

int SDLCALL Painter::windowEvent(void* painter, SDL_Event* e) {
  auto* self = static_cast<Painter*>(painter);
  if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
    self->spoilt_ = true;
  } else if (e->type == SDL_WINDOWEVENT) {
    SDL_Window* w = SDL_RenderGetWindow(self->renderer_);
    if (!w || e->window.windowID == SDL_GetWindowID(w)) self->spoilt_ = true;
  }
  return 0;
}

const Painter::Image& Painter::image(const std::string& name) {
  if (name.empty()) return white_;
  auto [it, fresh] = images_.try_emplace(name);
  if (fresh) {
    SDL_Surface* s = loadArtFile(artDir_, name);
    if (!s) s = drawStandInArt(catalogue_.look(name));
    if (s) {
      Image& img = it->second;
      img.texture.reset(upload(renderer_, s));
      img.pixels.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
      img.id = nextImageId_++;
      img.width = s->w;
      img.height = s->h;
      img.opaque = opaque(s);
      SDL_FreeSurface(s);
    }
  }
  // An image that could not be made draws as a plain rectangle.
  return it->second.texture ? it->second : white_;
}

bool Painter::coversScreen(const engine::DrawCommand& c) {
  if (c.kind != engine::DrawCommand::Kind::Quad || c.tile <= 0.5f || std::fabs(c.angle) >= 0.01f ||
      c.color.a < 1 || c.image.empty())
    return false;
  const Image& img = image(c.image);
  if (&img == &white_ || !img.opaque) return false;
  // The list's screen can lag the window's by a frame after a resize: the clear must then
  // still reach the whole output.
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow > std::lround(width_) ||
      oh > std::lround(height_))
    return false;
  return c.centre.x - c.size.x / 2 <= 0 && c.centre.x + c.size.x / 2 >= width_ &&
         c.centre.y - c.size.y / 2 <= 0 && c.centre.y + c.size.y / 2 >= height_;
}

bool Painter::touch(const SDL_Rect& r) {
  if (recording_) {
    grow(recording_->footprint, r);
    if (!recording_->period) shapeDetail(r);
  }
  return !dryRun_;
}

namespace {
uint64_t pair(int a, int b) {
  return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b);
}
}  // namespace

void Painter::shapeDetail(const SDL_Rect& r) {
  if (!recording_ || r.w <= 0 || r.h <= 0) return;
  Painted& p = *recording_;
  if (!p.placed) {
    p.placed = true;
    p.anchor = {r.x, r.y};
  }
  p.shape = addToKey(addToKey(p.shape, pair(r.x - p.anchor.x, r.y - p.anchor.y)), pair(r.w, r.h));
}

uint64_t Painter::movedKey(const Painted& p, SDL_Point by, const SDL_Rect& region, uint64_t salt) {
  if (p.subpixel) return addToKey(p.key, salt);
  if (!p.placed) return p.shape;
  if (p.period <= 0) return addToKey(p.shape, pair(p.anchor.x + by.x, p.anchor.y + by.y));
  // A floor: where its tiles fall, and the part of it that matters.
  const auto wrap = [&](int v) { return ((v % p.period) + p.period) % p.period; };
  const SDL_Rect area{p.area.x + by.x, p.area.y + by.y, p.area.w, p.area.h};
  SDL_Rect seen{};
  if (!SDL_IntersectRect(&area, &region, &seen)) seen = {};
  const uint64_t k = addToKey(p.shape, pair(wrap(p.anchor.x + by.x), wrap(p.anchor.y + by.y)));
  return addToKey(addToKey(k, pair(seen.x, seen.y)), pair(seen.w, seen.h));
}

void Painter::cover(const SDL_Rect& r) {
  if (recording_ && r.w > 0 && r.h > 0 &&
      int64_t{r.w} * r.h > int64_t{recording_->cover.w} * recording_->cover.h)
    recording_->cover = r;
}

void Painter::findHidden(std::vector<Painted>& frame) {
  // Later commands' covers, walking back from the last; few commands cover anything.
  std::vector<SDL_Rect> covers;
  for (size_t i = frame.size(); i-- > 0;) {
    Painted& p = frame[i];
    const SDL_Rect& f = p.footprint;
    p.hidden =
        f.w > 0 && f.h > 0 && std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& c) {
          return c.x <= f.x && c.y <= f.y && c.x + c.w >= f.x + f.w && c.y + c.h >= f.y + f.h;
        });
    if (p.cover.w > 0 && p.cover.h > 0) covers.push_back(p.cover);
  }
}

void Painter::paint(const engine::DrawCommand& c, PaintTimes* times, Uint64& mark) {
  if (c.color.a <= 0 || !finite(c)) return;
  // The renderer may queue what it is given; timing a phase means finishing its work first.
  auto timed = [&](PaintPhase phase) {
    if (!times || dryRun_) return;
    SDL_RenderFlush(renderer_);
    Uint64 now = SDL_GetPerformanceCounter();
    times->add(phase, static_cast<double>(now - mark) /
                          static_cast<double>(SDL_GetPerformanceFrequency()));
    mark = now;
  };
  using Kind = engine::DrawCommand::Kind;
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

Painter::Painted Painter::measure(const engine::DrawCommand& c, uint64_t key, uint64_t shape) {
  Painted p;
  p.key = key;
  p.shape = shape;
  recording_ = &p;
  dryRun_ = true;
  Uint64 mark = 0;
  paint(c, nullptr, mark);
  dryRun_ = false;
  recording_ = nullptr;
  return p;
}

void Painter::draw(const engine::DrawList& list, PaintTimes* times) {
  width_ = list.view.screenWidth;
  height_ = list.view.screenHeight;
  Uint64 mark = times ? SDL_GetPerformanceCounter() : 0;
  auto first = std::find_if(list.commands.begin(), list.commands.end(),
                            [](const engine::DrawCommand& c) { return c.color.a > 0; });
  // Under an opaque floor that fills the screen, clearing would only be drawn over.
  const bool clear = first == list.commands.end() || !coversScreen(*first);
  const SDL_Color bg = sdlColor(list.view.background);
  ++repaints_.frames;
  if (!(keepsPicture_ && writeDirectly_ && surface_.open())) surface_.close();
  surface_.setClip(nullptr);
  const Plan plan = planFrame(list, clear, bg);
  if (plan != Plan::Changes || !surface_.isOpen()) presentWhole_ = true;
  if (plan == Plan::Changes || plan == Plan::Scroll) {
    if (plan == Plan::Scroll) {
      ++repaints_.scrolled;
      surface_.scroll(scroll_.x, scroll_.y);
    }
    for (const SDL_Rect& r : changed_.rects()) repaints_.pixels += int64_t{r.w} * r.h;
    if (!presentWhole_)
      presentRects_.insert(presentRects_.end(), changed_.rects().begin(), changed_.rects().end());
    paintWithin(changed_.rects(), list, clear, bg, times, mark);
    // What stays as it was is not drawn, so its text and sprite copies would look unused to
    // their caches and go: every so often each command looks its copies up again, drawing
    // nothing, well within the frames the caches keep an unused copy.
    if (repaints_.frames % kLookUpAgain == 0)
      for (const engine::DrawCommand& c : list.commands) measure(c, 0, 0);
  } else if (plan == Plan::Whole && surface_.isOpen()) {
    // Band by band, so that what is drawn over the floor finds its pixels in the cache.
    ++repaints_.whole;
    bands_.clear();
    const int w = static_cast<int>(std::lround(width_)), h = static_cast<int>(std::lround(height_));
    for (int y = 0; y < h; y += kBand) bands_.push_back({0, y, w, std::min(kBand, h - y)});
    paintWithin(bands_, list, clear, bg, times, mark);
  } else {
    ++repaints_.whole;
    if (clear) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderClear(renderer_);
      if (times) {
        SDL_RenderFlush(renderer_);
        Uint64 now = SDL_GetPerformanceCounter();
        times->add(PaintPhase::Clear, static_cast<double>(now - mark) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
        mark = now;
      }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    next_.assign(list.commands.size(), {});
    for (size_t i = 0; i < list.commands.size(); ++i) {
      next_[i].key = keys_[i];
      next_[i].shape = shapes_[i];
      recording_ = &next_[i];
      paint(list.commands[i], times, mark);
    }
    recording_ = nullptr;
    findHidden(next_);
  }
  surface_.close();
  painted_.swap(next_);
  text_.endFrame();
  sprites_.endFrame(kSpriteFrames);
  fill_.endFrame();
  if (times) ++times->frames;
}

void Painter::present() {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (presentWhole_ || !window) {
    SDL_RenderPresent(renderer_);
  } else if (!presentRects_.empty()) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window, presentRects_.data(),
                                 static_cast<int>(presentRects_.size()));
  }
  presentWhole_ = false;
  presentRects_.clear();
}

Painter::Plan Painter::planFrame(const engine::DrawList& list, bool clear, SDL_Color background) {
  keys_.resize(list.commands.size());
  shapes_.resize(list.commands.size());
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const CommandKeys k = commandKeys(list.commands[i]);
    keys_[i] = k.paint;
    shapes_[i] = k.shape;
  }
  lastKeys_.resize(painted_.size());
  for (size_t i = 0; i < painted_.size(); ++i) lastKeys_[i] = painted_[i].key;
  // What decides every pixel besides the commands. An output larger than the list (it lags a
  // resize by a frame) is cleared whole.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const int w = static_cast<int>(std::lround(width_)), h = static_cast<int>(std::lround(height_));
  const uint64_t frameKey = screenKey(w, h, ow, oh, background, clear);
  const bool spoilt = spoilt_.exchange(false);
  const bool sameFrame = frameKey == lastFrame_;
  lastFrame_ = frameKey;
  const std::optional<SDL_FPoint> moved = viewMove(list.view);
  lastView_ = list.view;
  hasLastView_ = true;
  if (!keepsPicture_ || !onlyChanges_ || spoilt || !sameFrame || ow != w || oh != h)
    return Plan::Unknown;
  const bool mayScroll = moved && surface_.isOpen() && scrolling_ != Scrolling::Never;
  const std::optional<std::vector<int>> match = matchInOrder(lastKeys_, keys_, kMaxEdits);
  if (!match && !mayScroll) return Plan::Unknown;

  changed_.reset(w, h);
  matched_.assign(painted_.size(), 0);
  next_.assign(list.commands.size(), {});
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const int was = match ? (*match)[i] : -1;
    if (was >= 0) {
      next_[i] = painted_[static_cast<size_t>(was)];
      matched_[static_cast<size_t>(was)] = 1;
      continue;
    }
    next_[i] = measure(list.commands[i], keys_[i], shapes_[i]);
  }
  // What lies wholly under an opaque cover changes nothing that shows.
  findHidden(next_);
  if (match) {
    for (size_t i = 0; i < next_.size(); ++i)
      if ((*match)[i] < 0 && !next_[i].hidden) changed_.add(next_[i].footprint);
    for (size_t i = 0; i < painted_.size(); ++i)
      if (!matched_[i] && !painted_[i].hidden) changed_.add(painted_[i].footprint);
  }
  const double screen = static_cast<double>(w) * h;
  const double changes = match ? static_cast<double>(changed_.area()) : screen;
  const Plan unmoved = changes > kWholeShare * screen ? Plan::Whole : Plan::Changes;
  if (!mayScroll) return unmoved;
  // Painting whole costs about each command's pixels; a repaint of part of the screen as much of
  // that as its share; a scroll moves every pixel first.
  // What is drawn on the screen rather than in the world is painted again wherever the picture
  // scrolls (where it was and where it is), which sets the least a scroll can cost.
  double whole = 0, onScreen = 0;
  const SDL_Rect all{0, 0, w, h};
  for (size_t i = 0; i < next_.size(); ++i) {
    const Painted& p = next_[i];
    SDL_Rect seen{};
    if (p.hidden || !SDL_IntersectRect(&p.footprint, &all, &seen)) continue;
    whole += static_cast<double>(seen.w) * seen.h;
    if (list.commands[i].layer == engine::DrawLayer::Screen)
      onScreen += static_cast<double>(seen.w) * seen.h;
  }
  const double perPixel = whole / screen;
  const double unscrolled = unmoved == Plan::Whole ? whole : changes * perPixel;
  const bool always = scrolling_ == Scrolling::Always;
  const SDL_Point by = scrollFor(*moved);
  const double least =
      screen * kScrollCost + (by.x != 0 || by.y != 0 ? std::min(onScreen, screen) * perPixel : 0);
  if ((!always && least >= unscrolled) || !planScroll(by)) return unmoved;
  const double scrolled = screen * kScrollCost + static_cast<double>(scrolled_.area()) * perPixel;
  if (!always && scrolled >= unscrolled) return unmoved;
  std::swap(changed_, scrolled_);
  return Plan::Scroll;
}

std::optional<SDL_FPoint> Painter::viewMove(const engine::View& view) const {
  const engine::View& last = lastView_;
  if (!hasLastView_ || last.screenWidth != view.screenWidth ||
      last.screenHeight != view.screenHeight || last.orthographicSize != view.orthographicSize ||
      (last.centre.x == view.centre.x && last.centre.z == view.centre.z))
    return std::nullopt;
  // The world moves against the view; SDL's y grows down.
  const float k = view.pixelsPerUnit();
  const float dx = (last.centre.x - view.centre.x) * k, dy = (view.centre.z - last.centre.z) * k;
  if (!(std::fabs(dx) < width_ && std::fabs(dy) < height_)) return std::nullopt;
  return SDL_FPoint{dx, dy};
}

SDL_Point Painter::scrollFor(SDL_FPoint move) const {
  SDL_Point by{static_cast<int>(std::lround(move.x)), static_cast<int>(std::lround(move.y))};
  // The floor is most of the picture: by however many whole pixels its tiles moved, when that
  // is within a pixel of the view's move (each command rounds its own place).
  const auto floor = [](const std::vector<Painted>& frame) {
    return std::find_if(frame.begin(), frame.end(),
                        [](const Painted& p) { return p.period > 0 && !p.hidden; });
  };
  const auto now = floor(next_), before = floor(painted_);
  if (now == next_.end() || before == painted_.end() || now->shape != before->shape ||
      now->period != before->period)
    return by;
  const auto nearest = [&](int moved, float to) {
    const float period = static_cast<float>(now->period);
    return moved + now->period * static_cast<int>(std::lround((to - moved) / period));
  };
  const SDL_Point tiles{nearest(now->anchor.x - before->anchor.x, move.x),
                        nearest(now->anchor.y - before->anchor.y, move.y)};
  if (std::fabs(tiles.x - move.x) <= 1 && std::fabs(tiles.y - move.y) <= 1) return tiles;
  return by;
}

bool Painter::planScroll(SDL_Point by) {
  const int w = static_cast<int>(std::lround(width_)), h = static_cast<int>(std::lround(height_));
  // What of the last frame's picture stays on the screen, where it was then.
  const SDL_Rect kept{std::max(0, -by.x), std::max(0, -by.y), w - std::abs(by.x),
                      h - std::abs(by.y)};
  if (kept.w <= 0 || kept.h <= 0) return false;
  // This frame's commands moved back by the scroll, against the last frame's: a command matched
  // paints what it painted there, moved.
  movedKeys_.resize(next_.size());
  for (size_t i = 0; i < next_.size(); ++i)
    movedKeys_[i] = movedKey(next_[i], {-by.x, -by.y}, kept, 2);
  lastKeys_.resize(painted_.size());
  for (size_t i = 0; i < painted_.size(); ++i)
    lastKeys_[i] = movedKey(painted_[i], {0, 0}, kept, 1);
  const std::optional<std::vector<int>> match = matchInOrder(lastKeys_, movedKeys_, kMaxEdits);
  if (!match) return false;

  scrolled_.reset(w, h, kScrollTile);
  // What comes into view.
  if (by.x > 0) scrolled_.add({0, 0, by.x, h});
  if (by.x < 0) scrolled_.add({w + by.x, 0, -by.x, h});
  if (by.y > 0) scrolled_.add({0, 0, w, by.y});
  if (by.y < 0) scrolled_.add({0, h + by.y, w, -by.y});
  matched_.assign(painted_.size(), 0);
  for (size_t i = 0; i < next_.size(); ++i) {
    const int was = (*match)[i];
    if (was >= 0)
      matched_[static_cast<size_t>(was)] = 1;
    else if (!next_[i].hidden)
      scrolled_.add(next_[i].footprint);
  }
  // The last frame's unmatched commands, where the scroll took their pixels.
  for (size_t i = 0; i < painted_.size(); ++i)
    if (!matched_[i] && !painted_[i].hidden) {
      const SDL_Rect& f = painted_[i].footprint;
      scrolled_.add({f.x + by.x, f.y + by.y, f.w, f.h});
    }
  scroll_ = by;
  return static_cast<double>(scrolled_.area()) <= kWholeShare * w * h;
}

void Painter::paintWithin(const std::vector<SDL_Rect>& rects, const engine::DrawList& list,
                          bool clear, SDL_Color background, PaintTimes* times, Uint64& mark) {
  for (const SDL_Rect& r : rects) {
    SDL_RenderSetClipRect(renderer_, &r);
    surface_.setClip(&r);
    if (clear) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
      SDL_RenderFillRect(renderer_, &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < list.commands.size(); ++i)
      if (!next_[i].hidden && overlaps(next_[i].footprint, r)) paint(list.commands[i], times, mark);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  surface_.setClip(nullptr);
}

void Painter::quad(const engine::DrawCommand& c) {
  const Image& img = image(c.image);
  if (!img.texture) return;
  const bool plain = &img == &white_;
  if (c.tile > 0.5f && std::fabs(c.angle) < 0.01f && !plain) {
    SDL_FRect area{c.centre.x - c.size.x / 2, flip(c.centre.y + c.size.y / 2), c.size.x, c.size.y};
    const engine::Vec2 from =
        c.tileOrigin.value_or(engine::Vec2{c.centre.x - c.size.x / 2, c.centre.y - c.size.y / 2});
    const SDL_Rect floor = TiledFloor::covered(area, static_cast<int>(std::lround(width_)),
                                               static_cast<int>(std::lround(height_)));
    if (img.opaque && c.color.a >= 1) cover(floor);
    if (recording_ && floor.w > 0 && floor.h > 0) {
      const TiledFloor::Phase at = TiledFloor::phase(c.tile, SDL_FPoint{from.x, flip(from.y)});
      // Its size counts only as far as the area it covers.
      const SDL_Color col = sdlColor(c.color);
      recording_->shape =
          addToKey(addToKey(std::hash<std::string>{}(c.image), std::bit_cast<uint32_t>(c.tile)),
                   static_cast<uint64_t>(col.r) << 24 | col.g << 16 | col.b << 8 | col.a);
      recording_->period = at.size;
      recording_->anchor = {at.x, at.bottom};
      recording_->area = floor;
      recording_->placed = true;
    }
    if (!touch(floor)) return;
    floor_.draw(c.image, {img.texture.get(), img.opaque}, area, c.tile, sdlColor(c.color),
                static_cast<int>(std::lround(width_)), static_cast<int>(std::lround(height_)),
                SDL_FPoint{from.x, flip(from.y)});
    return;
  }
  float fill = std::clamp(c.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  float w = c.size.x * fill, h = c.size.y;
  // The cut keeps the left edge: the centre moves back along the image's x axis.
  float a = c.angle * kPi / 180;
  float shift = (c.size.x - w) / 2;
  float cx = c.centre.x - std::cos(a) * shift, cy = c.centre.y - std::sin(a) * shift;
  float reach = 0.5f * std::sqrt(w * w + h * h);
  if (!(cx + reach >= 0 && cx - reach <= width_ && cy + reach >= 0 && cy - reach <= height_))
    return;
  if (plain) {
    rect(c, w, h, cx, cy);
    return;
  }
  // Past the turned copy's limit the size only has to stay too large for one.
  const auto side = [](float v) {
    return static_cast<int>(std::lround(std::min(v, static_cast<float>(kMaxTurnedSide) * 2)));
  };
  TurnSpec spec{std::max(1, static_cast<int>(std::lround(img.width * fill))), side(w), side(h),
                c.angle, c.mirrored};
  if (spec.width <= 0 || spec.height <= 0) return;
  const SDL_Color mod = sdlColor(c.color);
  const bool untinted = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  // An image drawn as it is needs no copy.
  if (untinted && SpriteCache::turnStep(c.angle) == 0 && !c.mirrored &&
      spec.cutWidth == img.width && spec.width == img.width && spec.height == img.height) {
    SDL_SetTextureColorMod(img.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(img.texture.get(), 255);
    copyCentred(img.texture.get(), img.width, img.height, img.opaque, cx, cy);
    return;
  }
  SpriteCache::Drawn d = sprites_.get(img.id, img.pixels.get(), spec, mod);
  if (d.texture) {
    if (!d.middle) {
      copyCentred(d.texture, d.width, d.height, d.opaque, cx, cy, d.pixels);
      return;
    }
    // The middle of one alpha copied, the rest blended around it in four bands.
    int x = static_cast<int>(std::lround(cx - static_cast<float>(d.width) / 2));
    int y = static_cast<int>(std::lround(flip(cy) - static_cast<float>(d.height) / 2));
    const SDL_Rect& m = d.middleRect;
    SDL_Rect middle{x + m.x, y + m.y, m.w, m.h};
    if (d.middleAlpha == 255) cover(middle);
    if (!touch({x, y, d.width, d.height})) return;
    copy(d.middle, d.middlePixels, nullptr, middle);
    const SDL_Rect bands[4] = {{0, 0, d.width, m.y},
                               {0, m.y + m.h, d.width, d.height - m.y - m.h},
                               {0, m.y, m.x, m.h},
                               {m.x + m.w, m.y, d.width - m.x - m.w, m.h}};
    SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& b : bands) {
      if (b.w <= 0 || b.h <= 0) continue;
      SDL_Rect at{x + b.x, y + b.y, b.w, b.h};
      copy(d.texture, d.pixels, &b, at);
    }
    return;
  }
  // Too large to keep a copy of: SDL scales and turns it, within its circle.
  const SDL_FPoint corners[2] = {{cx - reach, flip(cy) - reach}, {cx + reach, flip(cy) + reach}};
  subpixel();
  if (!touch(around(corners, 2, 2))) return;
  SDL_FRect dst{cx - w / 2, flip(cy) - h / 2, w, h};
  SDL_Rect src{0, 0, spec.cutWidth, img.height};
  tint(img.texture.get(), c.color);
  SDL_SetTextureBlendMode(img.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, img.texture.get(), &src, &dst, -c.angle, nullptr,
                    c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Painter::copyCentred(SDL_Texture* t, int w, int h, bool opaque, float cx, float cy,
                          const SDL_Surface* pixels) {
  // Whole pixels and the copy's own size: SDL then copies or blends it row by row.
  SDL_Rect dst{static_cast<int>(std::lround(cx - static_cast<float>(w) / 2)),
               static_cast<int>(std::lround(flip(cy) - static_cast<float>(h) / 2)), w, h};
  if (opaque) cover(dst);
  if (!touch(dst)) return;
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  copy(t, pixels, nullptr, dst);
}

void Painter::copy(SDL_Texture* t, const SDL_Surface* pixels, const SDL_Rect* src,
                   const SDL_Rect& dst) {
  SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
  Uint8 a = 0, r = 0, g = 0, b = 0;
  if (!surface_.isOpen() || !pixels || SDL_GetTextureBlendMode(t, &blend) != 0 ||
      SDL_GetTextureAlphaMod(t, &a) != 0 || SDL_GetTextureColorMod(t, &r, &g, &b) != 0 ||
      (r & g & b) != 255) {
    SDL_RenderCopy(renderer_, t, src, &dst);
    return;
  }
  const SDL_Rect from = src ? *src : SDL_Rect{0, 0, pixels->w, pixels->h};
  const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                  from.y * pixels->pitch) +
                  from.x;
  const SDL_Rect to{dst.x, dst.y, from.w, from.h};
  const Uint32 format = pixels->format->format;
  if (blend == SDL_BLENDMODE_NONE && a == 255 && format == surface_.format()) {
    surface_.copy(to, p, pixels->pitch);
  } else if (blend == SDL_BLENDMODE_BLEND && format == SDL_PIXELFORMAT_ARGB8888 &&
             (a == 255 || surface_.fadesPixels())) {
    surface_.blendPixels(to, p, pixels->pitch, a);
  } else if (blend == SDL_BLENDMODE_BLEND && a < 255 && !pixels->format->Amask &&
             format == surface_.format()) {
    surface_.blendImage(to, p, pixels->pitch, a);
  } else {
    SDL_RenderCopy(renderer_, t, src, &dst);
  }
}

void Painter::rect(const engine::DrawCommand& c, float w, float h, float cx, float cy) {
  SDL_Color col = sdlColor(c.color);
  float a = -c.angle * kPi / 180;
  float cs = std::cos(a), sn = std::sin(a);
  if (std::fabs(sn) < 1e-3f) {
    // Whole pixels as SDL takes a float rectangle: the corner truncated, at least a pixel.
    float left = cx - w / 2, top = flip(cy) - h / 2;
    cutToNearScreen(left, w, width_);
    cutToNearScreen(top, h, height_);
    SDL_Rect r{static_cast<int>(left), static_cast<int>(top), std::max(static_cast<int>(w), 1),
               std::max(static_cast<int>(h), 1)};
    if (col.a == 255) cover(r);
    if (touch(r)) fill_.fill(r, col);
    return;
  }
  // A turned rectangle: two triangles, corners turned about the centre (SDL's y down).
  float x = cx, y = flip(cy);
  auto corner = [&](float u, float v) {
    return SDL_Vertex{{x + u * cs - v * sn, y + u * sn + v * cs}, col, {0, 0}};
  };
  SDL_Vertex v[4] = {corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2),
                     corner(-w / 2, h / 2)};
  const SDL_FPoint at[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  subpixel();
  if (!touch(around(at, 4, 1))) return;
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::disc(const engine::DrawCommand& c) {
  float r = std::max(0.5f, c.radius);
  // A rim is the band between the radius and the inner radius; a disc has none inside.
  float inner = c.rim > 0 ? std::max(0.0f, r - c.rim) : 0;
  float cx = c.centre.x, cy = flip(c.centre.y);
  // One run of pixels per row, two where the row crosses the hole. Filled rectangles are
  // cheap everywhere, where a fan of thin triangles costs the software renderer a scan of each
  // triangle's bounding box. Rows off the screen are left out.
  if (cx + r < 0 || cx - r > width_ || cy + r < 0 || cy - r > height_) return;
  SDL_Color col = sdlColor(c.color);
  bool found = false;
  DiscRuns& d = discRuns(c, found);
  if (!found) {
    int y0 = std::max(static_cast<int>(std::floor(nearScreen(cy - r, height_))), 0);
    int y1 = std::min(static_cast<int>(std::ceil(nearScreen(cy + r, height_))),
                      static_cast<int>(std::ceil(height_)));
    spans_.clear();
    discBands_.clear();
    auto run = [&](float from, float to, int y) {
      // Pixels whose centres lie inside [from, to].
      int a = static_cast<int>(std::ceil(nearScreen(from, width_) - 0.5f)),
          b = static_cast<int>(std::floor(nearScreen(to, width_) - 0.5f));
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
    d.rows = {};
    for (const SDL_Rect& s : spans_) grow(d.rows, s);
    if (col.a < 255) bandsOfRuns();
    d.runs.assign(spans_.begin(), spans_.end());
    d.bands.assign(discBands_.begin(), discBands_.end());
  }
  if (d.runs.empty() && d.bands.empty()) return;
  const bool drawn = touch(d.rows);
  // Where its runs fall depends on the fraction of a pixel its centre lies at: they are its shape.
  if (recording_) {
    for (const SDL_Rect& b : d.bands) shapeDetail(b);
    for (const SDL_Rect& s : d.runs) shapeDetail(s);
  }
  if (!drawn) return;
  // A disc's bands and runs do not overlap: the order they are filled in makes no difference.
  for (const SDL_Rect& b : d.bands) fill_.fill(b, col);
  if (d.runs.empty()) return;
  if (col.a < 255 && surface_.isOpen()) {
    surface_.fillBlend(d.runs.data(), static_cast<int>(d.runs.size()), col);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRects(renderer_, d.runs.data(), static_cast<int>(d.runs.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::DiscRuns& Painter::discRuns(const engine::DrawCommand& c, bool& found) {
  DiscRuns* free = nullptr;
  for (DiscRuns& d : discs_) {
    if (d.frame != repaints_.frames) {
      if (!free) free = &d;
      continue;
    }
    if (d.of == &c) {
      found = true;
      return d;
    }
  }
  found = false;
  if (!free && discs_.size() < kMaxDiscs) free = &discs_.emplace_back();
  // Past that many discs in a frame, the rest share the last entry and are found each time.
  if (!free) free = &discs_.back();
  free->of = &c;
  free->frame = repaints_.frames;
  return *free;
}

void Painter::bandsOfRuns() {
  // Consecutive rows of one run each share a rectangle, blended at the translucent fill's
  // speed; what each row has beyond it (at most kBandSlack pixels a side) stays a run.
  constexpr int kBandSlack = 6;
  const size_t n = spans_.size();
  auto single = [&](size_t i) {
    return (i + 1 >= n || spans_[i + 1].y != spans_[i].y) &&
           (i == 0 || spans_[i - 1].y != spans_[i].y);
  };
  rest_.clear();
  for (size_t i = 0; i < n;) {
    if (!single(i)) {
      rest_.push_back(spans_[i++]);
      continue;
    }
    int ia = spans_[i].x, ib = spans_[i].x + spans_[i].w, lo = ia, hi = ib;
    size_t j = i + 1;
    for (; j < n && single(j) && spans_[j].y == spans_[j - 1].y + 1; ++j) {
      int a = spans_[j].x, b = a + spans_[j].w;
      int na = std::max(ia, a), nb = std::min(ib, b), nlo = std::min(lo, a), nhi = std::max(hi, b);
      if (na - nlo > kBandSlack || nhi - nb > kBandSlack || nb <= na) break;
      ia = na, ib = nb, lo = nlo, hi = nhi;
    }
    const int rows = static_cast<int>(j - i);
    if (static_cast<int64_t>(ib - ia) * rows < TranslucentFill::kMinCopyArea) {
      rest_.insert(rest_.end(), spans_.begin() + static_cast<std::ptrdiff_t>(i),
                   spans_.begin() + static_cast<std::ptrdiff_t>(j));
    } else {
      discBands_.push_back({ia, spans_[i].y, ib - ia, rows});
      for (size_t k = i; k < j; ++k) {
        const SDL_Rect& s = spans_[k];
        if (ia > s.x) rest_.push_back({s.x, s.y, ia - s.x, 1});
        if (s.x + s.w > ib) rest_.push_back({ib, s.y, s.x + s.w - ib, 1});
      }
    }
    i = j;
  }
  spans_.swap(rest_);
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
  const SDL_FPoint at[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  subpixel();
  if (!touch(around(at, 4, 1))) return;
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::label(const engine::DrawCommand& c) {
  if (c.fontSize <= 0) return;
  if (c.text.empty()) {
    if (c.caret) caret(c, c.box.x);
    return;
  }
  int wrap = c.singleLine ? 0 : static_cast<int>(std::clamp(c.box.width, 0.0f, kFar));
  // The label is made opaque and faded as a whole, glyphs and edge together, by its alpha:
  // a fading label (a kill message) is one texture, not one per step of its fade.
  const SDL_Color color = sdlColor(c.color);
  TextCache::Rendered r =
      text_.get(c.text, c.fontSize, wrap, c.align, {{color.r, color.g, color.b, 255}, c.outline});
  if (!r.texture) return;
  // The texture holds the text's box with its edge around it. A single line wider than its box
  // is cut at the box's edge: on the left while typed into, so that the end and the caret stay
  // in view, on the right otherwise.
  int shown = r.width, from = 0;
  const int room = static_cast<int>(std::clamp(c.box.width, 0.0f, kFar));
  if (c.singleLine && r.width > room) {
    if (c.caret) from = r.width - room;
    shown = room;
  }
  float w = static_cast<float>(shown), h = static_cast<float>(r.height);
  float x = c.box.x;
  if (c.align == engine::TextAlign::Center) x = c.box.x + (c.box.width - w) / 2;
  if (c.align == engine::TextAlign::Right) x = c.box.x + c.box.width - w;
  float y = c.valign == engine::VerticalAlign::Top ? flip(c.box.y + c.box.height)
                                                   : flip(c.box.y + c.box.height / 2) - h / 2;
  if (c.caret) caret(c, x + w);
  // Whole pixels: the copy is then a plain blend, with no resampling. Of the part shown, only
  // what the texture holds has ink.
  const int left = std::max(from, r.ink.x),
            right = std::min(from + shown + 2 * r.outline, r.ink.x + r.ink.w);
  if (left >= right) return;
  const SDL_Rect src{left - r.ink.x, 0, right - left, r.ink.h};
  SDL_Rect dst{static_cast<int>(std::lround(nearScreen(x, width_))) - r.outline + left - from,
               static_cast<int>(std::lround(nearScreen(y, height_))) - r.outline + r.ink.y, src.w,
               src.h};
  if (dst.x >= width_ || dst.y >= height_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return;
  if (!touch(dst)) return;
  SDL_SetTextureColorMod(r.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(r.texture, color.a);
  copy(r.texture, r.pixels, &src, dst);
}

void Painter::caret(const engine::DrawCommand& c, float x) {
  TTF_Font* font = text_.font(c.fontSize);
  const float h = font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(c.fontSize);
  const float width = std::max(2.0f, static_cast<float>(c.fontSize) / 16);
  const float top = c.valign == engine::VerticalAlign::Top
                        ? flip(c.box.y + c.box.height)
                        : flip(c.box.y + c.box.height / 2) - h / 2;
  SDL_FRect bar{nearScreen(x + 1, width_), nearScreen(top, height_), width, h};
  const SDL_FPoint corners[2] = {{bar.x, bar.y}, {bar.x + bar.w, bar.y + bar.h}};
  subpixel();
  if (!touch(around(corners, 2, 1))) return;
  const SDL_Color col = sdlColor(c.color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRectF(renderer_, &bar);
}

}  // namespace platform
