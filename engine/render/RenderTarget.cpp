/*
 * Creates an SDL renderer over an in-memory surface or a window, clears and finishes frames on it,
 * and reads its pixels back. A non-null surface marks the headless case, and the frame, scale and
 * read methods branch on it. SavePng and ReadPixel both go through ReadBack, whose null result is
 * normal when headless: they then take the pixels from the surface itself. A windowed frame has to
 * be read after drawing and before EndFrame presents it.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Clamped first, since a value outside 0 to 255 would not fit the cast; 0.5 becomes lround(127.5)
// = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color PixelColor(const SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* r, SDL_Surface* s, int w, int h)
    : renderer(r), surface(s), width(w), height(h) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

RenderTarget::~RenderTarget() {
    // The software renderer draws into the surface, so the renderer goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

std::unique_ptr<RenderTarget> RenderTarget::CreateHeadless(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Render: cannot create a headless surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("Render: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<RenderTarget>(new RenderTarget(r, s, w, h));
}

std::unique_ptr<RenderTarget> RenderTarget::CreateForWindow(SDL_Window* window, int w, int h) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try drops the demands for acceleration and vsync, so a software driver will do.
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        Log::Error(std::string("Render: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the caller can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(r, w, h);
    return std::unique_ptr<RenderTarget>(new RenderTarget(r, nullptr, w, h));
}

void RenderTarget::BeginFrame(Color c) {
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer);
}

void RenderTarget::EndFrame() {
    if (Headless())
        SDL_RenderFlush(renderer);
    else
        SDL_RenderPresent(renderer);
}

float RenderTarget::PixelScale() const {
    if (surface || width <= 0 || height <= 0) return 1.0f;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return 1.0f;
    float scale = std::min(static_cast<float>(w) / width, static_cast<float>(h) / height);
    // A 700x1300 window over 540x960 gives 1.296, which rounds to 1.25; a window smaller than the
    // frame still gives 1.
    return std::clamp(std::round(scale * 4.0f) / 4.0f, 1.0f, 4.0f);
}

// The current frame as a surface in logical pixels; the caller frees it. Headless frames
// are the surface itself, so nothing is copied.
SDL_Surface* RenderTarget::ReadBack() {
    // SDL may queue draw calls; without the flush the headless surface could lack the latest ones.
    SDL_RenderFlush(renderer);
    if (Headless()) return nullptr;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Reading through the logical scaling: the viewport maps the logical frame into the output.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    // Put back before the result is tested, so a failed read leaves the scaling intact.
    SDL_RenderSetLogicalSize(renderer, width, height);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool RenderTarget::SavePng(const std::string& path) {
    SDL_Surface* frame = ReadBack();
    SDL_Surface* s = Headless() ? surface : frame;
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Render: cannot save " + path + ": " + SDL_GetError());
    if (frame) SDL_FreeSurface(frame);
    return ok;
}

Color RenderTarget::ReadPixel(int x, int y) {
    // Passing this also means width and height are above zero, so the divisions below hold.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    SDL_Surface* frame = ReadBack();
    if (Headless()) return PixelColor(surface, x, y);
    if (!frame) return {0, 0, 0, 0};
    // Logical to output pixels: the same letterboxed scale SDL draws with.
    float sx = static_cast<float>(frame->w) / width, sy = static_cast<float>(frame->h) / height;
    float scale = std::min(sx, sy);
    int ox = static_cast<int>((frame->w - width * scale) * 0.5f);
    int oy = static_cast<int>((frame->h - height * scale) * 0.5f);
    // A 1080x2000 output scales by 2 with 40-pixel bars above and below, so logical y 10 reads row
    // 40 + 21 = 61. The added half aims at the middle of the logical pixel.
    int px = std::clamp(ox + static_cast<int>((x + 0.5f) * scale), 0, frame->w - 1);
    int py = std::clamp(oy + static_cast<int>((y + 0.5f) * scale), 0, frame->h - 1);
    Color c = PixelColor(frame, px, py);
    SDL_FreeSurface(frame);
    return c;
}

}  // namespace engine
