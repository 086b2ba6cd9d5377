#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Rendered lines of text, kept as textures so a label drawn every frame costs one copy.
// Lines are rendered white and tinted when drawn: a label that fades or changes colour
// reuses its texture instead of making one per colour step. Textures unused for a while
// are dropped once the cache grows large.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for empty text or without a font
        int width = 0;
        int height = 0;
    };

    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextCache(SDL_Renderer* renderer, std::string regularFont = kRegularFont,
                       std::string boldFont = kBoldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Line& Get(const std::string& text, int sizePx, bool bold);
    // Size of one line without rendering it.
    Vec2 Measure(const std::string& text, int sizePx, bool bold);
    // Distance between baselines of consecutive lines.
    int LineSkip(int sizePx, bool bold);
    void EndFrame();

    size_t Count() const { return lines.size(); }
    // Lines rendered since creation: a label drawn again should not add one.
    int64_t Renders() const { return renders; }

private:
    struct Key {
        std::string text;
        int size;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Line line;
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int sizePx, bool bold);
    void Evict();

    SDL_Renderer* renderer;
    std::string regularFont, boldFont;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<Key, Entry, KeyHash> lines;
    bool fontErrorLogged = false;
    int64_t frame = 0;
    int64_t renders = 0;
};

}  // namespace engine
