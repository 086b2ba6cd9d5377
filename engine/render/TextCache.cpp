/*
 * Renders each distinct line of text once into a white texture and hands the same texture back on
 * later calls. Get looks a line up by text, size and weight, renders it on a miss with a font
 * opened once per size and weight, and stamps it with the current frame number. EndFrame advances
 * that number and, once the map is large, evicts by stamp. A reference returned by Get therefore
 * holds at least until the next EndFrame.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kSoftLimit = 512;     // entries kept before unused ones are dropped
constexpr int64_t kUnusedFrames = 120;  // how long an entry counts as in use
constexpr int kMaxSize = 400;
}  // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.size) * 2654435761u) ^ (k.bold ? 0x9e37 : 0);
}

TextCache::TextCache(SDL_Renderer* r, std::string regular, std::string bold)
    : renderer(r), regularFont(std::move(regular)), boldFont(std::move(bold)) {
    if (TTF_Init() != 0) Log::Error(std::string("Render: fonts unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : lines)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(int sizePx, bool bold) {
    auto key = std::make_pair(sizePx, bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    const std::string& path = bold ? boldFont : regularFont;
    TTF_Font* font = TTF_OpenFont(path.c_str(), sizePx);
    if (!font && !fontErrorLogged) {
        Log::Error("Render: cannot open font " + path + ": " + TTF_GetError());
        fontErrorLogged = true;
    }
    // A failed open is stored as null too, so the file is not tried again on every call for this
    // size.
    fonts[key] = font;
    return font;
}

const TextCache::Line& TextCache::Get(const std::string& text, int sizePx, bool bold) {
    // Clamping comes before the key is made, so sizes 0 and 1 share one entry.
    sizePx = std::clamp(sizePx, 1, kMaxSize);
    Key key{text, sizePx, bold};
    auto it = lines.find(key);
    if (it == lines.end()) {
        Entry entry;
        TTF_Font* font = text.empty() ? nullptr : Font(sizePx, bold);
        if (SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr) {
            entry.line = {SDL_CreateTextureFromSurface(renderer, s), s->w, s->h};
            if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
            ++renders;
        }
        // The entry is stored even when nothing was rendered, so empty or failing text is not
        // retried each frame.
        it = lines.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.line;
}

Vec2 TextCache::Measure(const std::string& text, int sizePx, bool bold) {
    sizePx = std::clamp(sizePx, 1, kMaxSize);
    TTF_Font* font = Font(sizePx, bold);
    // Without a font the width is estimated per byte: "abc" at size 20 measures 36 by 20.
    if (!font) return {0.6f * sizePx * static_cast<float>(text.size()), static_cast<float>(sizePx)};
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int TextCache::LineSkip(int sizePx, bool bold) {
    TTF_Font* font = Font(std::clamp(sizePx, 1, kMaxSize), bold);
    return font ? TTF_FontLineSkip(font) : sizePx;
}

void TextCache::EndFrame() {
    ++frame;
    if (lines.size() > kSoftLimit) Evict();
}

void TextCache::Evict() {
    for (auto it = lines.begin(); it != lines.end();) {
        // At frame 500 a line last used at 379 is dropped and one from 380 stays, so the map can
        // remain above the limit while its lines are in use.
        if (frame - it->second.lastUsed > kUnusedFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
