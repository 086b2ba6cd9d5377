/*
 * Turns asset names into SDL textures and keeps the result of each first lookup. Get searches the
 * map and calls Load only on a miss; a failed load is stored as null, so the disk is not read nor
 * the error logged again for that name. The placeholder is swapped in when Get returns, never
 * stored under the name, which is how Loaded can still tell the two apart.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/BoundedRead.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Our images are kilobytes; anything past this is not one of them.
constexpr std::uintmax_t kMaxImageBytes = 16u << 20;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, std::string dir) : renderer(r), assetsDir(std::move(dir)) {}

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    if (placeholder) SDL_DestroyTexture(placeholder);
}

SDL_Texture* TextureCache::Get(const std::string& name) {
    auto it = textures.find(name);
    if (it == textures.end()) it = textures.emplace(name, Load(name)).first;
    return it->second ? it->second : Placeholder();
}

bool TextureCache::Loaded(const std::string& name) {
    Get(name);
    // Get has already made the entry, so this lookup adds nothing; null records a failed load.
    return textures[name] != nullptr;
}

Vec2 TextureCache::Size(const std::string& name) {
    int w = 0, h = 0;
    SDL_QueryTexture(Get(name), nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Texture* TextureCache::Load(const std::string& name) {
    std::string path = assetsDir + "/" + name;
    // The test is case-sensitive: "gem" and "gem.png" both end as gem.png, while "gem.PNG" becomes
    // gem.PNG.png.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
    const BoundedRead file = ReadFileBounded(path, kMaxImageBytes, "an image");
    // The stream reads straight from file.text, which outlives the decode; the final 1 has
    // SDL_image close the stream, even on failure.
    SDL_Surface* s = file.Ok() ? IMG_Load_RW(SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), 1)
                               : nullptr;
    if (!s) {
        Log::Error("Texture not found: " + name + " (" + path + ")");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (!t) Log::Error("Texture " + name + " could not be made: " + SDL_GetError());
    else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* TextureCache::Placeholder() {
    if (placeholder) return placeholder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    placeholder = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (placeholder) SDL_SetTextureBlendMode(placeholder, SDL_BLENDMODE_BLEND);
    return placeholder;
}

}  // namespace engine
