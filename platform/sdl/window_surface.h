// The window's own surface, which SDL's software renderer draws into, written here without the
// renderer where SDL's blitters are slow: copies of opaque rows (the floor, an opaque sprite),
// translucent fills, blends of an opaque colour or image at one alpha, and blends of an image by
// its own alpha. Each gives the pixels SDL 2.26 gives for the same operation on x86-64 (the
// same rounding: that of SDL_BlendFillRect, of a copy of an opaque texture with alpha
// modulation, of a blended ARGB8888 texture), two to four times faster: SDL copies rows eight
// bytes at a time and blends a pixel at a time.
//
// Writes go straight to the pixels, so what the renderer has queued is finished first. Only a
// window with a 32-bit picture of 8-bit red, green and blue at bits 16, 8 and 0 (XRGB or ARGB),
// drawn to untransformed, is written to; else `open` says no and the renderer draws everything.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

class WindowSurface {
 public:
  explicit WindowSurface(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Finds the picture for this frame's writes; false when there is none to write to.
  bool open();
  void close() { pixels_ = nullptr; }
  bool isOpen() const { return pixels_ != nullptr; }
  // Writes stay inside `clip` (SDL pixels, y down) from now on; null: the whole surface.
  void setClip(const SDL_Rect* clip);

  // `dst` filled from `src` (rows `srcPitch` bytes apart, the same pixel layout), copied as is.
  void copy(const SDL_Rect& dst, const Uint32* src, int srcPitch);
  // `dst` filled with `tile` (`size` x `size` pixels, rows `tilePitch` bytes apart, the same
  // layout) repeated, dst's corner showing the tile's pixel (tx, ty): a floor's rows copied from
  // one tile, which stays in the processor's cache.
  void tile(const SDL_Rect& dst, const Uint32* tile, int tilePitch, int size, int tx, int ty);
  // `r` blended with `c` by its alpha, as SDL_RenderFillRect blends a translucent colour; the
  // same for `count` rectangles.
  void fillBlend(const SDL_Rect& r, SDL_Color c) { fillBlend(&r, 1, c); }
  void fillBlend(const SDL_Rect* rects, int count, SDL_Color c);
  // `r` blended with `c`'s colour by `c.a`, as SDL copies an opaque texture of that colour with
  // that alpha modulation.
  void blendColour(const SDL_Rect& r, SDL_Color c);
  // `dst` blended with `src` (the same layout, its fourth byte unused) by `alpha`, as SDL copies
  // an opaque texture with that alpha modulation.
  void blendImage(const SDL_Rect& dst, const Uint32* src, int srcPitch, Uint8 alpha);
  // `dst` blended with `src` (ARGB8888, straight alpha, rows `srcPitch` bytes apart) by each
  // pixel's alpha times `alpha`, as SDL copies a blended ARGB8888 texture with that alpha
  // modulation. Below 255 only on an XRGB picture (see fadesPixels).
  void blendPixels(const SDL_Rect& dst, const Uint32* src, int srcPitch, Uint8 alpha = 255);
  bool fadesPixels() const { return alphaMask_ == 0; }
  // The whole picture moved `dx` to the right and `dy` down; what comes into view keeps what
  // was there. Nothing moves when that is as far as the picture is wide or high.
  void scroll(int dx, int dy);
  // The picture's pixel format (SDL_PixelFormatEnum), while open.
  Uint32 format() const { return format_; }

  // The same operations on any pixels, for tests: `dst` rows `dstPitch` bytes apart, `alphaMask`
  // the destination's alpha bits (0 for XRGB).
  static void copy(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w, int h);
  static void fillBlend(Uint32* dst, int dstPitch, int w, int h, SDL_Color c, Uint32 alphaMask);
  static void blendColour(Uint32* dst, int dstPitch, int w, int h, SDL_Color c, Uint32 alphaMask);
  static void blendImage(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w, int h,
                         Uint8 alpha, Uint32 alphaMask);
  static void blendPixels(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w, int h);
  static void scroll(Uint32* pixels, int pitch, int w, int h, int dx, int dy);
  static void tile(Uint32* dst, int dstPitch, int w, int h, const Uint32* tile, int tilePitch,
                   int size, int tx, int ty);
  // With alpha modulation below 255, onto XRGB.
  static void fadePixels(Uint32* dst, int dstPitch, const Uint32* src, int srcPitch, int w, int h,
                         Uint8 alpha);

 private:
  // `r` cut to the clip and the surface; false when nothing is left. Finishes the renderer's
  // queue first.
  bool prepare(SDL_Rect& r, int* dx = nullptr, int* dy = nullptr);
  Uint32* at(int x, int y) const {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels_) + y * pitch_) + x;
  }

  SDL_Renderer* renderer_;
  void* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  Uint32 alphaMask_ = 0, format_ = 0;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace platform
