/*
 * Writes pixels straight into the software renderer's window framebuffer, with arithmetic chosen
 * to give the bytes SDL's own blends give. open checks that renderer and surface allow this and
 * keeps the surface's pointer, size and pitch. The member drawing calls pass through prepare,
 * which cuts the rectangle and flushes the renderer, and hand raw pointers to a static function;
 * scroll flushes by itself. The static functions check no bounds, so their callers must have cut
 * the rectangle. Blended rows run in the widest loop the processor offers, and narrower loops
 * finish the remainder with the same results.
 */
#include "platform/sdl/window_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The AVX2 functions carry their own target attribute, so the rest of the build needs no AVX2
// flag; the attribute and the processor check are GCC and Clang features, hence the test for
// __GNUC__.
#define ARENA_AVX2 1
#endif

namespace platform {

namespace {

// The pitch is in bytes and may exceed four times the width, so rows are stepped as bytes; the
// widening to ptrdiff_t keeps y * pitch from overflowing an int.
Uint32* row(Uint32* p, int pitch, int y) {
  return reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(p) + static_cast<ptrdiff_t>(y) * pitch);
}
const Uint32* row(const Uint32* p, int pitch, int y) {
  return reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(p) +
                                         static_cast<ptrdiff_t>(y) * pitch);
}

// SDL's DRAW_MUL: a product of two 8-bit values over 255, rounded down.
unsigned mul255(unsigned a, unsigned b) { return a * b / 255; }

#if defined(ARENA_AVX2)
// Checked once: the build is for any x86-64, the wider loops only for processors that have it.
bool hasAvx2() {
  // A local static is initialised once, on the first call, even with several threads calling; the
  // later calls, one for each row, only read a bool.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

// Forgets the old pixels first, so that a refusal at any check leaves the surface closed. SDL
// invalidates a window's surface when the window is resized, so what is kept here holds only until
// then and open must be called again.
bool WindowSurface::open() {
  pixels_ = nullptr;
  SDL_Window* w = SDL_RenderGetWindow(renderer_);
  SDL_RendererInfo info{};
  // Only the software renderer draws into the window's surface, and with a render target set its
  // drawing would go to a texture instead.
  if (!w || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name ||
      std::strcmp(info.name, "software") != 0 || SDL_GetRenderTarget(renderer_))
    return false;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Surface* s = SDL_GetWindowSurface(w);
  // A scale, like the viewport below, would make the renderer's coordinates differ from the
  // surface's pixels, and a surface that must be locked has no pointer that stays valid between
  // calls.
  if (sx != 1 || sy != 1 || !s || SDL_MUSTLOCK(s) || !s->pixels) return false;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  if (viewport.x != 0 || viewport.y != 0 || viewport.w != s->w || viewport.h != s->h) return false;
  const SDL_PixelFormat* f = s->format;
  // The blends have red, green and blue at bits 16, 8 and 0 written into them. The top byte may be
  // unused or alpha, and alphaMask_ tells the two apart later.
  if (f->BytesPerPixel != 4 || f->Rmask != 0x00ff0000 || f->Gmask != 0x0000ff00 ||
      f->Bmask != 0x000000ff || (f->Amask != 0 && f->Amask != 0xff000000))
    return false;
  pixels_ = s->pixels;
  width_ = s->w;
  height_ = s->h;
  pitch_ = s->pitch;
  alphaMask_ = f->Amask;
  format_ = f->format;
  return true;
}

// The rectangle is copied, so the caller's need not outlive the call. Null lifts the clip, and
// prepare then cuts to the surface alone.
void WindowSurface::setClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

// Cuts r in place to the surface and the clip; false means there is nothing to draw. dx and dy
// receive what was cut from the left and the top, by which the caller must advance its source: a
// rectangle starting at x = -5 comes back at 0 with dx 5.
bool WindowSurface::prepare(SDL_Rect& r, int* dx, int* dy) {
  if (!pixels_) return false;
  SDL_Rect bounds{0, 0, width_, height_};
  if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return false;
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&r, &bounds, &cut)) return false;
  if (dx) *dx = cut.x - r.x;
  if (dy) *dy = cut.y - r.y;
  r = cut;
  // What the renderer queued lands first.
  SDL_RenderFlush(renderer_);
  return true;
}

void WindowSurface::copy(const SDL_Rect& dst, const Uint32* src, int srcPitch) {
  SDL_Rect r = dst;
  int dx = 0, dy = 0;
  if (!prepare(r, &dx, &dy)) return;
  // The source pointer moves by the rows and columns that were cut off, so the visible part shows
  // the same pixels it would have shown uncut.
  copy(at(r.x, r.y), pitch_, row(src, srcPitch, dy) + dx, srcPitch, r.w, r.h);
}

void WindowSurface::fillBlend(const SDL_Rect* rects, int count, SDL_Color c) {
  // A disc's many runs: the renderer's queue is finished once, and each run cut to the bounds.
  SDL_Rect bounds{0, 0, width_, height_};
  // Starts as the whole surface and comes back cut to the clip, so each run needs just one more
  // intersection.
  if (count <= 0 || !prepare(bounds)) return;
  for (int i = 0; i < count; ++i) {
    SDL_Rect cut;
    if (SDL_IntersectRect(&rects[i], &bounds, &cut))
      fillBlend(at(cut.x, cut.y), pitch_, cut.w, cut.h, c, alphaMask_);
  }
}

// tx and ty say which pixel of the tile falls on dst's top-left corner. They must not be negative,
// as % would keep the sign and index before the tile. Cutting moves the phase along: with size 64,
// tx 60 and 10 columns cut off, the first visible column is (60 + 10) % 64 = 6.
void WindowSurface::tile(const SDL_Rect& dst, const Uint32* tile, int tilePitch, int size, int tx,
                         int ty) {
  SDL_Rect r = dst;
  int dx = 0, dy = 0;
  if (size <= 0 || !prepare(r, &dx, &dy)) return;
  WindowSurface::tile(at(r.x, r.y), pitch_, r.w, r.h, tile, tilePitch, size, (tx + dx) % size,
                      (ty + dy) % size);
}

void WindowSurface::tile(Uint32* dst, int dstPitch, int w, int h, const Uint32* tile, int tilePitch,
                         int size, int tx, int ty) {
  for (int y = 0; y < h; ++y) {
    Uint32* d = row(dst, dstPitch, y);
    const Uint32* t = row(tile, tilePitch, (ty + y) % size);
    // The first run starts inside the tile at tx, which must be below size, and the later ones at
    // its left edge. With size 64, tx 60 and w 100 the runs are 4, 64 and 32 pixels.
    for (int x = 0, from = tx; x < w; from = 0) {
      const int n = std::min(size - from, w - x);
      std::memcpy(d + x, t + from, static_cast<size_t>(n) * 4);
      x += n;
    }
  }
}

void WindowSurface::blendColour(const SDL_Rect& r, SDL_Color c) {
  SDL_Rect cut = r;
  if (prepare(cut)) blendColour(at(cut.x, cut.y), pitch_, cut.w, cut.h, c, alphaMask_);
}

void WindowSurface::blendImage(const SDL_Rect& dst, const Uint32* src, int srcPitch, Uint8 alpha) {
  SDL_Rect r = dst;
  int dx = 0, dy = 0;
  if (!prepare(r, &dx, &dy)) return;
  blendImage(at(r.x, r.y), pitch_, row(src, srcPitch, dy) + dx, srcPitch, r.w, r.h, alpha,
             alphaMask_);
}

void WindowSurface::blendPixels(const SDL_Rect& dst, const Uint32* src, int srcPitch, Uint8 alpha) {
  // A fade is dropped without drawing when fadesPixels says no, so a caller has to ask first and
  // draw another way. fadePixels clears the fourth byte, which would wipe out a real alpha
  // channel.
  if (alpha == 0 || (alpha < 255 && !fadesPixels())) return;
  SDL_Rect r = dst;
  int dx = 0, dy = 0;
  if (!prepare(r, &dx, &dy)) return;
  const Uint32* from = row(src, srcPitch, dy) + dx;
  if (alpha == 255) {
    blendPixels(at(r.x, r.y), pitch_, from, srcPitch, r.w, r.h);
  } else {
    fadePixels(at(r.x, r.y), pitch_, from, srcPitch, r.w, r.h, alpha);
  }
}

void WindowSurface::scroll(int dx, int dy) {
  if (!pixels_) return;
  // Drawing still queued belongs to the picture being moved, so it has to land before the move.
  SDL_RenderFlush(renderer_);
  scroll(static_cast<Uint32*>(pixels_), pitch_, width_, height_, dx, dy);
}

// Moves the picture by dx, dy: the pixel at x, y comes from x - dx, y - dy. The strips uncovered
// at the edges keep their old pixels, so the caller must redraw them. With w 800 and dx -3, 797
// columns go from column 3 to column 0. A shift of the full width or height leaves nothing to move
// and returns at once.
void WindowSurface::scroll(Uint32* pixels, int pitch, int w, int h, int dx, int dy) {
  if (dx <= -w || dx >= w || dy <= -h || dy >= h || (dx == 0 && dy == 0)) return;
  const int columns = w - std::abs(dx), from = std::max(0, -dx), to = std::max(0, dx);
  const auto move = [&](int y) {
    // With dy 0 source and destination share a row and overlap, which memmove allows and memcpy
    // does not.
    std::memmove(row(pixels, pitch, y) + to, row(pixels, pitch, y - dy) + from,
                 static_cast<size_t>(columns) * 4);
  };
  // Each row is read before anything is written over it.
  if (dy > 0) {
    // A move down runs from the bottom row up: with dy 2, row 9 takes row 7 before row 7 takes row
    // 5. The other direction would smear the top rows down the screen.
    for (int y = h - 1; y >= dy; --y) move(y);
  } else {
    for (int y = 0; y < h + dy; ++y) move(y);
  }
}

// Rows are copied with memcpy, so source and destination must not overlap; scroll is the call for
// moving pixels within one surface.
void WindowSurface::copy(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    std::memcpy(row(dst, dstPitch, y), row(src, srcPitch, y), static_cast<size_t>(w) * 4);
  }
}

// SDL_BlendFillRect (blend mode BLEND) on XRGB8888 and ARGB8888: the colour is first scaled by
// its alpha, then each channel is the destination's times (255 - alpha), over 255, plus it;
// XRGB's unused byte becomes 0, ARGB's alpha alpha + (255 - alpha) times its own.
namespace {

#if defined(ARENA_AVX2)
// fillBlend's row eight pixels at a time where the processor has AVX2, the same arithmetic in
// wider registers; `add` is the scaled colour's channels, `k` 255 - alpha. Returns the pixels
// done.
__attribute__((target("avx2"))) int fillBlendWide(Uint32* d, int w, const Uint16 add[4], Uint16 k,
                                                  Uint32 keep) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i factor = _mm256_set1_epi16(static_cast<short>(k));
  const __m256i one = _mm256_set1_epi16(1);
  const short b = static_cast<short>(add[0]), g = static_cast<short>(add[1]),
              r = static_cast<short>(add[2]), a = static_cast<short>(add[3]);
  // Lanes follow the bytes in memory, which on this little-endian processor are blue, green, red,
  // alpha, repeated for the four pixels.
  const __m256i plus = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(keep));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    __m256i part[2];
    for (int h = 0; h < 2; ++h) {
      // The low 16 bits hold the whole product, at most 255 * 255 = 65025 when read as unsigned,
      // which is why the shifts that follow are logical ones.
      const __m256i v = _mm256_mullo_epi16(
          h ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero), factor);
      // v / 255, exactly, as the narrower loop does it.
      part[h] = _mm256_add_epi16(
          _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8),
          plus);
    }
    // Unpacking and packing both work within each 128-bit half, so the eight pixels return to
    // their order. The saturation of the pack changes nothing, since a scaled channel is at most
    // alpha and the destination's share at most 255 - alpha.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                        _mm256_and_si256(_mm256_packus_epi16(part[0], part[1]), mask));
  }
  return x;
}
#endif

}  // namespace

// Scales the colour once for the whole rectangle, then adds it to each dimmed destination pixel.
// Red 200 at alpha 128 becomes 25600 / 255 = 100; over a red of 50, 127 * 50 / 255 = 24 is added,
// giving 124.
void WindowSurface::fillBlend(Uint32* dst, int dstPitch, int w, int h, SDL_Color c,
                              Uint32 alphaMask) {
  const unsigned a = c.a, inva = 255 - a;
  const unsigned r = mul255(c.r, a), g = mul255(c.g, a), b = mul255(c.b, a);
  const Uint32 keep = alphaMask ? 0xffffffffu : 0x00ffffffu;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i k = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i add = _mm_setr_epi16(
      static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a),
      static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a));
  const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
  // x / 255 for x up to 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8.
  auto over255 = [&](__m128i x) {
    // At x = 254 this gives 255 >> 8 = 0 and at 255 it gives 256 >> 8 = 1, where a plain shift by
    // 8 would still give 0. The largest sum, 65280, still fits in 16 bits.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
#endif
  for (int y = 0; y < h; ++y) {
    Uint32* d = row(dst, dstPitch, y);
    int x = 0;
#if defined(ARENA_AVX2)
    if (hasAvx2()) {
      const Uint16 plus[4] = {static_cast<Uint16>(b), static_cast<Uint16>(g),
                              static_cast<Uint16>(r), static_cast<Uint16>(a)};
      // The loops share x, each going on where the wider one stopped: a row of 15 pixels is done
      // as 8, then 4, then 3 singly.
      x = fillBlendWide(d, w, plus, static_cast<Uint16>(inva), keep);
    }
#endif
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
      lo = _mm_add_epi16(over255(_mm_mullo_epi16(lo, k)), add);
      hi = _mm_add_epi16(over255(_mm_mullo_epi16(hi, k)), add);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                       _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
    }
#endif
    for (; x < w; ++x) {
      const Uint32 p = d[x];
      const Uint32 pr = mul255(inva, (p >> 16) & 0xff) + r, pg = mul255(inva, (p >> 8) & 0xff) + g,
                   pb = mul255(inva, p & 0xff) + b, pa = mul255(inva, p >> 24) + a;
      // No channel exceeds 255, so none carries into its neighbour when they are joined.
      d[x] = (pa << 24 | pr << 16 | pg << 8 | pb) & keep;
    }
  }
}

namespace {

// SDL's blend of an opaque XRGB texture with alpha modulation (BlitRGBtoRGBSurfaceAlpha): each
// channel is d + ((s - d) * alpha >> 8), the shift rounding down; at alpha 128 the mean of s and
// d rounded down. The source's fourth byte counts for nothing: at 128 the result's becomes the
// destination's alpha bits, otherwise it keeps its own, with those bits set. `step` is 0 for one
// source pixel over the whole rectangle.
#if defined(ARENA_AVX2)

// surfaceAlpha's row eight pixels at a time where the processor has AVX2: the same arithmetic
// in wider registers. Returns the pixels done.
__attribute__((target("avx2"))) int surfaceAlphaWide(Uint32* d, const Uint32* s, int step, int w,
                                                     int a, Uint32 alphaMask) {
  const __m256i zero = _mm256_setzero_si256();
  const short m = static_cast<short>(a);
  // The 0 in each fourth lane cancels the difference there, so the destination's own fourth byte
  // comes through.
  const __m256i k = _mm256_setr_epi16(m, m, m, 0, m, m, m, 0, m, m, m, 0, m, m, m, 0);
  const __m256i ones = _mm256_set1_epi32(static_cast<int>(alphaMask));
  // Averages whole pixels without unpacking: clearing each channel's lowest bit keeps the halved
  // sum from spilling into the next channel, and low gives back the 1 lost when both were odd. 7
  // and 9 give (6 + 8) / 2 + 1 = 8, while 7 and 8 give 7.
  const __m256i half = _mm256_set1_epi32(0x00fefefe), low = _mm256_set1_epi32(0x00010101);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    // With step 0 the source is a single pixel, so it is repeated; loading eight would read past
    // it.
    const __m256i q = step ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x))
                           : _mm256_set1_epi32(static_cast<int>(*s));
    __m256i out;
    if (a == 128) {
      out = _mm256_add_epi32(
          _mm256_srli_epi32(_mm256_add_epi32(_mm256_and_si256(q, half), _mm256_and_si256(p, half)),
                            1),
          _mm256_and_si256(_mm256_and_si256(q, p), low));
    } else {
      __m256i part[2];
      for (int h = 0; h < 2; ++h) {
        const __m256i q16 = h ? _mm256_unpackhi_epi8(q, zero) : _mm256_unpacklo_epi8(q, zero);
        const __m256i p16 = h ? _mm256_unpackhi_epi8(p, zero) : _mm256_unpacklo_epi8(p, zero);
        // A negative difference wraps in 16 bits, and adding by bytes drops the carry again. For s
        // 10, d 20 and alpha 100 the product -1000 has the high byte 252, and 252 + 20 wraps to
        // 16, which is 20 - 4. A 16-bit add would leave 272, and the pack would turn that into
        // 255.
        part[h] = _mm256_add_epi8(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(q16, p16), k), 8), p16);
      }
      out = _mm256_packus_epi16(part[0], part[1]);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_or_si256(out, ones));
  }
  return x;
}
#endif

// Serves both a flat colour and an image. For a colour, step and srcPitch are both 0, so each
// column and row reads the same source pixel; for an image, step is 1.
void surfaceAlpha(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int step, int w,
                  int h, int a, Uint32 alphaMask) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i k =
      _mm_setr_epi16(static_cast<short>(a), static_cast<short>(a), static_cast<short>(a), 0,
                     static_cast<short>(a), static_cast<short>(a), static_cast<short>(a), 0);
  const __m128i ones = _mm_set1_epi32(static_cast<int>(alphaMask));
  const __m128i half = _mm_set1_epi32(0x00fefefe), low = _mm_set1_epi32(0x00010101);
  // As SDL's MMX code: (s - d) * alpha in 16 bits, its high byte added to d's byte.
  auto blend = [&](__m128i s, __m128i d) {
    __m128i t = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), k), 8);
    return _mm_add_epi8(t, d);
  };
#endif
  for (int y = 0; y < h; ++y) {
    Uint32* d = row(dst, dstPitch, y);
    const Uint32* s = row(src, srcPitch, y);
    int x = 0;
#if defined(ARENA_AVX2)
    // The wide loop leaves at most seven pixels of the row to the loops below.
    if (hasAvx2()) x = surfaceAlphaWide(d, s, step, w, a, alphaMask);
#endif
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      const __m128i q = step ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x))
                             : _mm_set1_epi32(static_cast<int>(*s));
      __m128i out;
      if (a == 128) {
        out = _mm_add_epi32(
            _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(q, half), _mm_and_si128(p, half)), 1),
            _mm_and_si128(_mm_and_si128(q, p), low));
      } else {
        out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(q, zero), _mm_unpacklo_epi8(p, zero)),
                               blend(_mm_unpackhi_epi8(q, zero), _mm_unpackhi_epi8(p, zero)));
        // The fourth byte is d's: its lane was multiplied by 0.
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(out, ones));
    }
#endif
    for (; x < w; ++x) {
      const Uint32 p = d[x], q = s[x * step];
      if (a == 128) {
        d[x] = ((((q & 0x00fefefe) + (p & 0x00fefefe)) >> 1) + (q & p & 0x00010101)) | alphaMask;
        continue;
      }
      auto ch = [&](int shift) {
        const int sv = static_cast<int>((q >> shift) & 0xff),
                  dv = static_cast<int>((p >> shift) & 0xff);
        // The product is shifted, not alpha alone, and a negative one rounds down as in the vector
        // loops: (10 - 20) * 100 >> 8 is -4, not -3.
        return static_cast<Uint32>(dv + ((sv - dv) * a >> 8)) << shift;
      };
      d[x] = (p & 0xff000000u) | ch(16) | ch(8) | ch(0) | alphaMask;
    }
  }
}

}  // namespace

void WindowSurface::blendColour(Uint32* dst, int dstPitch, int w, int h, SDL_Color c,
                                Uint32 alphaMask) {
  // The alpha stays out of the packed pixel and is passed on its own, since surfaceAlpha ignores
  // the source's fourth byte.
  const Uint32 s = static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
  surfaceAlpha(dst, dstPitch, &s, 0, 0, w, h, c.a, alphaMask);
}

void WindowSurface::blendImage(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w,
                               int h, Uint8 alpha, Uint32 alphaMask) {
  surfaceAlpha(dst, dstPitch, src, srcPitch, 1, w, h, alpha, alphaMask);
}

// SDL's blend of an ARGB8888 texture (BlitRGBtoRGBPixelAlphaMMX): a pixel of alpha 0 leaves the
// destination, one of 255 replaces it, any other gives each channel s * alpha / 256 +
// d * (255 - alpha) / 256, each rounded down (the alpha byte s = alpha counted as 255).
namespace {

#if defined(ARENA_AVX2)
// blendPixels' rows eight pixels at a time where the processor has AVX2, the same arithmetic in
// wider registers (unpacking and packing work within each half, so the pixels keep their order).
// Returns the pixels done.
__attribute__((target("avx2"))) int blendPixelsWide(Uint32* d, const Uint32* s, int w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaLane =
      _mm256_setr_epi16(0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff);
  const __m256i all = _mm256_set1_epi16(0xff);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    const __m256i alpha = _mm256_and_si256(sp, opaque);
    // Every bit of a pixel's lane is set when its alpha is 0 (clear) or 255 (full), so the masks
    // can both answer for the whole group and pick single pixels further down.
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), full = _mm256_cmpeq_epi32(alpha, opaque);
    const unsigned clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
    // Images often have wholly transparent or wholly opaque stretches; the first need no access to
    // the destination at all, the second no read of it.
    if (clearBits == 0xffffffffu) continue;
    if (static_cast<unsigned>(_mm256_movemask_epi8(full)) == 0xffffffffu) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
      continue;
    }
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    // Each half of the pixels as 16-bit channels: s * a / 256 + d * (255 - a) / 256, the alpha
    // channel's factor for s being 255.
    __m256i half[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i s16 = k ? _mm256_unpackhi_epi8(sp, zero) : _mm256_unpacklo_epi8(sp, zero);
      const __m256i d16 = k ? _mm256_unpackhi_epi8(dp, zero) : _mm256_unpacklo_epi8(dp, zero);
      // Copies the fourth lane of each pixel, its alpha, over all four of its lanes.
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xff), 0xff);
      // Setting the low eight bits makes the alpha lane's factor 255, and flipping the low eight
      // bits of a gives 255 - a.
      const __m256i ka = _mm256_or_si256(a, alphaLane), kd = _mm256_xor_si256(a, all);
      half[k] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ka), 8),
                                 _mm256_srli_epi16(_mm256_mullo_epi16(d16, kd), 8));
    }
    __m256i out = _mm256_packus_epi16(half[0], half[1]);
    // Dividing by 256 falls short at the ends: an opaque 255 would come out as 255 * 255 >> 8 =
    // 254. Opaque pixels are therefore taken whole from the source, and on the next line clear
    // ones from the destination.
    out = _mm256_blendv_epi8(out, sp, full);
    out = _mm256_blendv_epi8(out, dp, clear);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
  }
  return x;
}

#endif

}  // namespace

// Blends an image by its own alpha, pixel by pixel. The source's colours must be straight, not
// already multiplied by alpha, because the blend multiplies them here.
void WindowSurface::blendPixels(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w,
                                int h) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 0xff, 0, 0, 0, 0xff);
  const __m128i all = _mm_set1_epi16(0xff);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  auto blend = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i ka = _mm_or_si128(a, alphaLane), kd = _mm_xor_si128(a, all);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ka), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, kd), 8));
  };
#endif
  for (int y = 0; y < h; ++y) {
    Uint32* d = row(dst, dstPitch, y);
    const Uint32* s = row(src, srcPitch, y);
    int x = 0;
#if defined(ARENA_AVX2)
    if (hasAvx2()) x = blendPixelsWide(d, s, w);
#endif
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i alpha = _mm_and_si128(sp, opaque);
      const __m128i clear = _mm_cmpeq_epi32(alpha, zero), full = _mm_cmpeq_epi32(alpha, opaque);
      const int clearBits = _mm_movemask_epi8(clear), fullBits = _mm_movemask_epi8(full);
      if (clearBits == 0xffff) continue;
      if (fullBits == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
        continue;
      }
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      __m128i out =
          _mm_packus_epi16(blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                           blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
      // Picks pixels by mask with and, andnot and or, since SSE2 lacks the byte blend the AVX2
      // loop uses.
      out = _mm_or_si128(_mm_and_si128(full, sp), _mm_andnot_si128(full, out));
      out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
#endif
    for (; x < w; ++x) {
      const Uint32 sp = s[x], a = sp >> 24;
      if (a == 0) continue;
      if (a == 255) {
        d[x] = sp;
        continue;
      }
      const Uint32 dp = d[x];
      auto ch = [&](int shift, Uint32 k) {
        return (((sp >> shift) & 0xff) * k >> 8) + (((dp >> shift) & 0xff) * (255 - a) >> 8);
      };
      // Each product is shifted before the sum, as in the vector loops; adding first could round
      // differently. Colour 200 at alpha 128 over 50 gives (25600 >> 8) + (6350 >> 8) = 100 + 24 =
      // 124.
      d[x] = ch(24, 255) << 24 | ch(16, a) << 16 | ch(8, a) << 8 | ch(0, a);
    }
  }
}

}  // namespace platform

namespace platform {

// SDL's blend of an ARGB8888 texture with alpha modulation onto XRGB8888
// (SDL_Blit_ARGB8888_RGB888_Modulate_Blend): a = alpha * modulation / 255; the colour is scaled
// by it, s = s * a / 255; then d = s + (255 - a) * d / 255, every division rounding down; the
// unused byte becomes 0.
void WindowSurface::fadePixels(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w,
                               int h, Uint8 alpha) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1), all = _mm_set1_epi16(0xff);
  const __m128i m = _mm_set1_epi16(alpha);
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  auto over255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  auto blend = [&](__m128i s, __m128i d) {
    const __m128i a =
        over255(_mm_mullo_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff), m));
    const __m128i c = over255(_mm_mullo_epi16(s, a));
    // The two parts are at most a and 255 - a, so the sum fits a byte and the pack does not clamp.
    return _mm_add_epi16(c, over255(_mm_mullo_epi16(_mm_sub_epi16(all, a), d)));
  };
#endif
  for (int y = 0; y < h; ++y) {
    Uint32* d = row(dst, dstPitch, y);
    const Uint32* s = row(src, srcPitch, y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      const __m128i out =
          _mm_packus_epi16(blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero)),
                           blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero)));
      // The fourth lane went through the same arithmetic but holds nothing of use, so it is
      // cleared, as the scalar loop does by leaving that channel out.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, rgb));
    }
#endif
    for (; x < w; ++x) {
      const Uint32 sp = s[x], dp = d[x];
      // Alpha 200 under a modulation of 128 gives 25600 / 255 = 100; a source channel of 255 then
      // adds 100 to 155 * 50 / 255 = 30 for a destination of 50, making 130. When a is 0 the
      // division by 255 returns the destination's colour exactly, so clear pixels need no case of
      // their own here.
      const Uint32 a = (sp >> 24) * alpha / 255;
      auto ch = [&](int shift) {
        const Uint32 sc = ((sp >> shift) & 0xff) * a / 255;
        return (sc + (255 - a) * ((dp >> shift) & 0xff) / 255) << shift;
      };
      d[x] = ch(16) | ch(8) | ch(0);
    }
  }
}

}  // namespace platform
