#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Rect.h"

struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

enum class Align { Left, Center, Right };
// Additive is for light: glows and sparks brighten what is under them.
enum class BlendMode { Alpha, Additive };

// Screen-space drawing in logical pixels (float coordinates, origin top left), on a target
// it does not own. Every shape is one batch of triangles, so translucent shapes blend once.
class Renderer {
public:
    explicit Renderer(RenderTarget& target, std::string assetsDir = "assets");
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderTarget& Target() { return target; }
    Vec2 Size() const { return {static_cast<float>(target.Width()), static_cast<float>(target.Height())}; }
    TextureCache& Textures() { return textures; }
    TextCache& Texts() { return texts; }

    void BeginFrame(Color clear);
    void EndFrame();
    bool SavePng(const std::string& path) { return target.SavePng(path); }
    Color ReadPixel(int x, int y) { return target.ReadPixel(x, y); }

    void SetBlend(BlendMode mode);
    BlendMode Blend() const { return blend; }
    // Drawing outside the rectangle is dropped until ClearClip (scrolling lists).
    void SetClip(const Rect& rect);
    void ClearClip();

    void FillRect(const Rect& rect, Color color);
    void RectOutline(const Rect& rect, float thickness, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    // A soft round light: full colour at the centre, transparent at the radius.
    void Glow(Vec2 center, float radius, Color color);
    // The part of an annulus from the top clockwise; fillFraction 1 is the whole ring.
    void Ring(Vec2 center, float innerRadius, float outerRadius, float fillFraction, Color color);
    void Line(Vec2 a, Vec2 b, float width, Color color);
    // Mitred joints, so a translucent line has no darker overlaps at its corners.
    void Polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    void FillConvexPolygon(std::span<const Vec2> points, Color color);
    // Indexed triangles with one colour per vertex, or one colour for all.
    void Triangles(std::span<const Vec2> vertices, std::span<const int> indices, std::span<const Color> colors);

    // pos is the anchor of the text block: its left, centre or right edge by align, and its
    // vertical middle. Lines break at '\n'.
    void Text(const std::string& text, Vec2 pos, float sizePx, Color color, Align align = Align::Left,
              bool bold = false);
    Vec2 MeasureText(const std::string& text, float sizePx, bool bold = false);
    // A texture stretched over the rectangle and tinted; fillAmount below 1 shows only the
    // part swept clockwise from the top, as a radial timer does.
    void Image(const std::string& textureName, const Rect& rect, Color tint = {}, float fillAmount = 1.0f);

private:
    void Draw(SDL_Texture* texture = nullptr);
    bool DrawAsLayer();
    void SpreadTexCoords();
    void AddVertex(Vec2 p, Color c, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d);
    void Fan(Vec2 center, std::span<const Vec2> rim, Color centerColor, Color rimColor, bool closed);
    void RadialFillImage(SDL_Texture* texture, const Rect& rect, Color tint, float fillAmount);

    RenderTarget& target;
    TextureCache textures;
    TextCache texts;
    BlendMode blend = BlendMode::Alpha;
    SDL_Texture* white = nullptr;  // modulated by vertex colours for additive shapes
    bool software = false;
    SDL_Texture* layer = nullptr;  // the software renderer's scratch for one translucent shape
    std::vector<SDL_Vertex> vertices;  // scratch, reused by every shape
    std::vector<int> indices;
    std::vector<Vec2> points;
};

// Segments for a round shape of this radius: smooth edges without wasting triangles on dots.
int CircleSegments(float radius);

}  // namespace engine
