#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Rect.h"

struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

enum class Align { Left, Center, Right };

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

    // While a list is given, shapes go into it instead of onto the target (shapes only: no
    // text). nullptr draws again.
    void Record(DrawList* list) { recording = list; }
    // Draws batches [first, end) of a list as they were recorded, only inside clip if given.
    void Replay(const DrawList& list, size_t first, size_t end, const PixelBox* clip = nullptr);
    // While a list is given, every shape and text drawn on the target adds the pixels it may
    // touch to it.
    void TrackDrawn(std::vector<PixelBox>* boxes) { drawn = boxes; }
    // Whether shapes kept in a texture are copied back pixel for pixel: the software
    // renderer drawing at its logical size, where a texture can be a render target.
    bool LayersUsable();
    bool DrawnSinceBegin() const { return touched; }
    Color ClearColor() const { return clearColor; }
    // Paints the list over `clear` into a texture the size of the target (made when null);
    // false where no render target texture can be made.
    bool PaintLayer(SDL_Texture*& texture, const DrawList& list, Color clear);
    // Copies the box of a painted texture onto the target, replacing what is there.
    void CopyLayer(SDL_Texture* texture, const PixelBox& box);
    // Light added straight to the frame's pixels (headless only: SDL's additive copy goes
    // pixel by pixel through its slowest path). `light` holds the box's pixels of a layer
    // painted over black, as RGBA bytes.
    bool CanAddPixels() const { return target.Pixels() != nullptr; }
    bool ReadLayer(SDL_Texture* texture, const PixelBox& box, std::vector<unsigned char>& light);
    void AddPixels(const std::vector<unsigned char>& light, const PixelBox& box);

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
    bool layersFailed = false;
    DrawList* recording = nullptr;
    std::vector<PixelBox>* drawn = nullptr;
    bool touched = false;  // anything drawn on the target since BeginFrame
    Color clearColor{0, 0, 0, 1};
    std::vector<SDL_Vertex> vertices;  // scratch, reused by every shape
    std::vector<int> indices;
    std::vector<Vec2> points;
};

// Segments for a round shape of this radius: smooth edges without wasting triangles on dots.
int CircleSegments(float radius);

}  // namespace engine
