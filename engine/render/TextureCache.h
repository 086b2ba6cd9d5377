#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// PNG textures by asset name ("Sprites/gem" is <assets>/Sprites/gem.png), loaded on first
// use and kept for the renderer's life. A missing file logs one error and draws as a
// magenta placeholder, so a typo shows on screen instead of stopping the game.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never null while the renderer can make textures at all.
    SDL_Texture* Get(const std::string& name);
    // Whether the name loads from a file (false for the placeholder).
    bool Loaded(const std::string& name);
    // Pixel size of the texture drawn for the name.
    Vec2 Size(const std::string& name);
    const std::string& AssetsDir() const { return assetsDir; }

private:
    SDL_Texture* Load(const std::string& name);
    SDL_Texture* Placeholder();

    SDL_Renderer* renderer;
    std::string assetsDir;
    std::unordered_map<std::string, SDL_Texture*> textures;  // null: missing, draws the placeholder
    SDL_Texture* placeholder = nullptr;
};

}  // namespace engine
