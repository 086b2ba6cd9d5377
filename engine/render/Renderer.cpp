/*
 * Turns shapes, images and text into SDL draw calls. Shape methods fill the shared `vertices` and
 * `indices` and call Draw, which submits them or, while `recording` is set, stores them as a
 * DrawList batch, then empties both. Text skips that path and copies glyph textures directly.
 * Replay feeds recorded batches through Draw; PaintLayer uses it to fill a texture, which
 * CopyLayer puts on the frame unblended, while ReadLayer and AddPixels handle pixels to be added
 * as light. `touched` and `drawn` note that, and where, the frame was painted. `blend` mirrors
 * SDL's draw blend mode, so temporary changes must be undone.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamped before scaling, so a colour above 1 stays at 255 instead of wrapping; 0.5 gives 127.5,
// rounded to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
SDL_BlendMode ToSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
// A vector too short to have a direction gives zero instead of a division by almost nothing.
// Polyline counts on this where two normals cancel out.
Vec2 Normalized(Vec2 v) {
    float l = v.Length();
    return l > 1e-6f ? v * (1.0f / l) : Vec2{};
}
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Screen direction of a clockwise angle from the top (y grows downward).
Vec2 Clockwise(float radians) { return {std::sin(radians), -std::cos(radians)}; }

// dst = min(255, dst + src) byte by byte: the sum SDL's additive blend makes of an opaque
// source. A plain loop over bytes, which the compiler turns into saturating vector adds.
void AddSaturated(unsigned char* dst, const unsigned char* src, int count) {
    // The sum is made in int, so 200 + 100 is 300 and is cut to 255 before it goes back into a
    // byte.
    for (int i = 0; i < count; ++i) dst[i] = static_cast<unsigned char>(std::min(255, dst[i] + src[i]));
}
}  // namespace

// A radius of 10 gives 6 + 10 = 16 segments. Small circles keep at least 12, and growth stops at
// 96, from a radius of about 144.
int CircleSegments(float radius) { return std::clamp(static_cast<int>(radius * 0.6f) + 10, 12, 96); }

Renderer::Renderer(RenderTarget& t, std::string assetsDir)
    : target(t), textures(t.Sdl(), std::move(assetsDir)), texts(t.Sdl()) {
    SetBlend(BlendMode::Alpha);
    // One opaque white pixel: multiplied by the vertex colour it gives that colour back. If it
    // cannot be made, `white` stays null and Draw goes without it.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white = SDL_CreateTextureFromSurface(t.Sdl(), s);
        SDL_FreeSurface(s);
    }
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(t.Sdl(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// These textures belong to the target's SDL renderer, so the target must outlive this object.
Renderer::~Renderer() {
    if (white) SDL_DestroyTexture(white);
    if (layer) SDL_DestroyTexture(layer);
}

// The software renderer blends a translucent triangle through a scratch surface the size of
// its bounding box, so a fan of thin triangles pays for its box many times over. Drawn opaque
// into a layer and blended once over the shape's box, it costs one pass, with the same pixels:
// the same triangles cover the same pixels, each blended once with the same colour.
bool Renderer::DrawAsLayer() {
    // A quad or two gains nothing from it.
    if (!software || blend != BlendMode::Alpha || indices.size() < 12) return false;
    // The shape must have one colour throughout. A fan whose rim fades, as Glow makes it, is
    // turned down here and drawn directly.
    const SDL_Color c = vertices[0].color;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    const int w = target.Width(), h = target.Height();
    SDL_Rect box;
    // Both edges are clamped before the width is taken, so only the visible part counts: x from
    // -10 to 20 gives box.x = 0 and box.w = 22.
    box.x = std::clamp(static_cast<int>(std::floor(x0)) - 1, 0, w);
    box.y = std::clamp(static_cast<int>(std::floor(y0)) - 1, 0, h);
    box.w = std::clamp(static_cast<int>(std::ceil(x1)) + 2, 0, w) - box.x;
    box.h = std::clamp(static_cast<int>(std::ceil(y1)) + 2, 0, h) - box.y;
    // True tells Draw that the shape is dealt with, so it submits nothing.
    if (box.w <= 0 || box.h <= 0) return true;  // wholly off screen
    SDL_Renderer* r = target.Sdl();
    if (!layer) {
        // As large as the target, so a shape keeps its own coordinates in the layer. Made at first
        // need and reused by later shapes.
        layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer) {
            software = false;  // no layers here: draw triangle by triangle from now on
            return false;
        }
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect clip;
    // Switching to a texture target resets SDL's clip, so it is saved here and set again once the
    // old target is back.
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_Texture* before = SDL_GetRenderTarget(r);  // a static layer being painted, or the target
    SDL_SetRenderTarget(r, layer);
    // Without blending, the fill below really writes transparent black; blended, it would leave
    // the last shape's pixels. The triangles then store their colour and alpha outright.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    // Clearing the box is enough, because the copy at the end reads nothing outside it.
    SDL_RenderFillRect(r, &box);
    SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderTarget(r, before);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    // The copy uses the layer's own blend mode, set when it was made, and this is where the
    // shape's alpha takes effect. The renderer's clip applies here too.
    SDL_RenderCopy(r, layer, &box, &box);
    return true;
}

// Layers are copied pixel for pixel, so the output must have exactly the logical size. DrawAsLayer
// clears `software` when it cannot make its texture, which turns these layers off as well.
bool Renderer::LayersUsable() {
    if (!software || layersFailed) return false;
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(target.Sdl(), &w, &h) == 0 && w == target.Width() && h == target.Height();
}

// Makes `texture` on first use, handing it back through the reference, and repaints it from `list`
// over `clear`. After a failure it returns false, and LayersUsable answers false from then on.
bool Renderer::PaintLayer(SDL_Texture*& texture, const DrawList& list, Color clear) {
    SDL_Renderer* r = target.Sdl();
    if (!texture) {
        texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target.Width(), target.Height());
        if (!texture) {
            layersFailed = true;  // drawn directly from now on
            return false;
        }
    }
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    SDL_Texture* before = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, texture) != 0) {
        layersFailed = true;
        return false;
    }
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // The clear overwrites colour and alpha across the layer without blending, so nothing of an
    // earlier painting remains.
    SDL_RenderClear(r);
    // Painting a layer does not change the frame, yet Replay goes through Draw, which sets
    // `touched`. Both tracking fields are therefore put back as they were afterwards.
    std::vector<PixelBox>* tracking = drawn;
    bool wasTouched = touched;
    drawn = nullptr;
    Replay(list, 0, list.Size());
    drawn = tracking;
    touched = wasTouched;
    SDL_SetRenderTarget(r, before);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    return true;
}

// Fills `light` with the box's pixels as tightly packed RGBA rows, w * 4 bytes each, the layout
// AddPixels expects. If the layer cannot be made the target, `light` is all zeros and the result
// is false.
bool Renderer::ReadLayer(SDL_Texture* texture, const PixelBox& box, std::vector<unsigned char>& light) {
    SDL_Renderer* r = target.Sdl();
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // An empty box may have a negative width or height; the max keeps that from becoming a huge
    // unsigned size.
    light.assign(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
    if (box.Empty()) return true;
    SDL_Texture* before = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, texture) != 0) return false;
    SDL_Rect rect{box.x0, box.y0, w, h};
    bool ok = SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, light.data(), w * 4) == 0;
    SDL_SetRenderTarget(r, before);
    // The frame's alpha stays as it is under light.
    for (size_t i = 3; i < light.size(); i += 4) light[i] = 0;
    return ok;
}

// Works on the surface's memory, so it does nothing for a window target. `box` must lie inside the
// surface, and `light` must hold its rows in ReadLayer's layout.
void Renderer::AddPixels(const std::vector<unsigned char>& light, const PixelBox& box) {
    SDL_Surface* s = target.Pixels();
    if (!s || box.Empty()) return;
    SDL_RenderFlush(target.Sdl());  // what is drawn so far is on the pixels
    const int w = box.x1 - box.x0;
    const unsigned char* src = light.data();
    // The two sides step differently: a surface row is `pitch` bytes long, which may be more than
    // its pixels need, while the source rows follow each other directly.
    for (int y = box.y0; y < box.y1; ++y, src += w * 4)
        AddSaturated(static_cast<unsigned char*>(s->pixels) + y * s->pitch + box.x0 * 4, src, w * 4);
    touched = true;
    if (drawn) drawn->push_back(box);
}

void Renderer::CopyLayer(SDL_Texture* texture, const PixelBox& box) {
    if (box.Empty()) return;
    // The layer replaces what is on the frame, alpha included, so anything meant to show above it
    // must be drawn afterwards.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderCopy(target.Sdl(), texture, &rect, &rect);
    touched = true;
    if (drawn) drawn->push_back(box);
}

// Draws batches [first, end) of the list again, stopping at the list's end. It reuses the scratch
// vectors, so it must not be called halfway through building a shape. The boxes are not reported
// to `drawn`; a caller that tracks them has to add its own.
void Renderer::Replay(const DrawList& list, size_t first, size_t end, const PixelBox* clip) {
    const BlendMode before = blend;
    std::vector<PixelBox>* tracking = drawn;
    drawn = nullptr;
    if (clip) {
        SDL_Rect rect{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
        SDL_RenderSetClipRect(target.Sdl(), &rect);
    }
    for (size_t i = first; i < end && i < list.Size(); ++i) {
        const DrawList::Batch& b = list.At(i);
        // Copied because Draw may rewrite texture coordinates and empties the vectors; the list
        // stays as recorded. The indices already count from the batch's first vertex.
        vertices.assign(list.Vertices(b), list.Vertices(b) + b.vertexCount);
        indices.assign(list.Indices(b), list.Indices(b) + b.indexCount);
        if (blend != b.blend) SetBlend(b.blend);
        Draw(b.texture);
    }
    if (clip) ClearClip();  // world shapes are drawn unclipped
    if (blend != before) SetBlend(before);
    drawn = tracking;
}

void Renderer::BeginFrame(Color clear) {
    // A clip left over from the last frame would cut this frame's shapes.
    ClearClip();
    target.BeginFrame(clear);
    clearColor = clear;
    touched = false;
}

void Renderer::EndFrame() {
    target.EndFrame();
    texts.EndFrame();
}

// Textures do not follow this SDL setting; Draw and Text apply `blend` to each texture they use.
void Renderer::SetBlend(BlendMode mode) {
    blend = mode;
    SDL_SetRenderDrawBlendMode(target.Sdl(), ToSdl(mode));
}

void Renderer::SetClip(const Rect& r) {
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
    SDL_RenderSetClipRect(target.Sdl(), &clip);
}

void Renderer::ClearClip() { SDL_RenderSetClipRect(target.Sdl(), nullptr); }

void Renderer::AddVertex(Vec2 p, Color c, Vec2 uv) {
    vertices.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(c), {uv.x, uv.y}});
}

void Renderer::AddTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
}

// Corners go round the edge in order, since the quad is split along a-c: 0, 1, 2, 3 becomes (0, 1,
// 2) and (0, 2, 3).
void Renderer::AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Every path out of here empties the scratch vectors. The shape methods rely on it: their indices
// start at 0, so leftover vertices would shift the next shape onto the wrong points.
void Renderer::Draw(SDL_Texture* texture) {
    // Nothing reaches SDL while recording, so `touched` and `drawn` stay as they are. A shape
    // without triangles leaves no batch.
    if (recording) {
        if (!vertices.empty() && !indices.empty()) recording->Add(vertices, indices, texture, blend);
        vertices.clear();
        indices.clear();
        return;
    }
    if (!vertices.empty() && !indices.empty()) {
        touched = true;
        if (drawn) drawn->push_back(BoxOf(vertices.data(), static_cast<int>(vertices.size()), target.Width(), target.Height()));
    }
    // The software renderer draws an untextured axis-aligned quad as a filled rectangle with
    // alpha blending, whatever the mode. Through a white texture the mode holds, as long as
    // the texture coordinates span the quad like a real copy would.
    if (!texture && blend == BlendMode::Additive && white) {
        // Swapped in after the recording branch, so a recorded batch keeps its null texture and
        // the swap is made again at each replay.
        texture = white;
        SpreadTexCoords();
    }
    if (!vertices.empty() && !indices.empty()) {
        // The mode stays on the texture from its last use, so it is set for each draw.
        if (texture) SDL_SetTextureBlendMode(texture, ToSdl(blend));
        // Opaque shapes need no blending; the software renderer blends each triangle through
        // a scratch surface, so skipping it halves the cost of walls and discs.
        bool opaque = !texture && blend == BlendMode::Alpha &&
                      std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (opaque) SDL_SetRenderDrawBlendMode(target.Sdl(), SDL_BLENDMODE_NONE);
        if (!opaque && !texture && DrawAsLayer()) {
            vertices.clear();
            indices.clear();
            return;
        }
        SDL_RenderGeometry(target.Sdl(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Back to the mode `blend` stands for, which later draws take as given.
        if (opaque) SDL_SetRenderDrawBlendMode(target.Sdl(), ToSdl(blend));
    }
    vertices.clear();
    indices.clear();
}

// Maps the shape's bounding box to 0..1: with x from 100 to 300, a vertex at 150 gets 0.25. The
// minimum size keeps a shape with no width or height from dividing by zero.
void Renderer::SpreadTexCoords() {
    if (vertices.empty()) return;
    SDL_FPoint lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    float w = std::max(hi.x - lo.x, 1e-3f), h = std::max(hi.y - lo.y, 1e-3f);
    for (auto& v : vertices) v.tex_coord = {(v.position.x - lo.x) / w, (v.position.y - lo.y) / h};
}

void Renderer::FillRect(const Rect& r, Color c) {
    // RectOutline relies on this to drop side bands that have no height left.
    if (r.w <= 0 || r.h <= 0) return;
    AddVertex({r.x, r.y}, c);
    AddVertex({r.x + r.w, r.y}, c);
    AddVertex({r.x + r.w, r.y + r.h}, c);
    AddVertex({r.x, r.y + r.h}, c);
    AddQuad(0, 1, 2, 3);
    Draw();
}

void Renderer::RectOutline(const Rect& r, float t, Color c) {
    // At most half the shorter side: a 100 x 10 rectangle with t = 8 gets t = 5, so the top and
    // bottom bands fill it and the side bands vanish.
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    // Four bands that do not overlap, so a translucent outline has even corners.
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

// The centre is vertex 0 and the rim 1 to n. Four rim points give (0, 1, 2), (0, 2, 3), (0, 3, 4),
// and `closed` adds (0, 4, 1). The whole rim must be visible from the centre, or triangles
// overlap.
void Renderer::Fan(Vec2 center, std::span<const Vec2> rim, Color centerColor, Color rimColor, bool closed) {
    if (rim.size() < 2) return;
    AddVertex(center, centerColor);
    for (Vec2 p : rim) AddVertex(p, rimColor);
    int n = static_cast<int>(rim.size());
    for (int i = 1; i < n; ++i) AddTriangle(0, i, i + 1);
    if (closed) AddTriangle(0, n, 1);
    Draw();
}

void Renderer::FillRoundedRect(const Rect& r, float radius, Color c) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) return FillRect(r, c);
    // A radius of 20 gives 10 steps, so 11 points per corner and 44 in all.
    int steps = std::clamp(static_cast<int>(radius * 0.5f), 3, 16);
    // In clockwise order from the top right, matching the quarter turns below: corner 0 sweeps
    // from straight up to the right, corner 1 from there to straight down. The straight sides come
    // from joining one corner's last point to the next one's first.
    const Vec2 centers[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    points.clear();
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            float a = (corner + static_cast<float>(i) / steps) * kPi * 0.5f;
            points.push_back(centers[corner] + Clockwise(a) * radius);
        }
    Fan(r.Center(), points, c, c, true);
}

void Renderer::FillCircle(Vec2 center, float radius, Color c) {
    if (radius <= 0) return;
    int n = CircleSegments(radius);
    points.clear();
    // Stops before the full turn; the closed fan joins the last point to the first.
    for (int i = 0; i < n; ++i) points.push_back(center + Clockwise(2 * kPi * i / n) * radius);
    Fan(center, points, c, c, true);
}

void Renderer::Glow(Vec2 center, float radius, Color c) {
    if (radius <= 0) return;
    int n = CircleSegments(radius);
    points.clear();
    for (int i = 0; i < n; ++i) points.push_back(center + Clockwise(2 * kPi * i / n) * radius);
    // The rim keeps the colour and loses only its alpha, so the glow fades without darkening
    // towards black.
    Fan(center, points, c, {c.r, c.g, c.b, 0}, true);
}

// The band starts at the top and runs clockwise over `fraction` of a turn; an `inner` of 0 or less
// makes it a pie slice.
void Renderer::Ring(Vec2 center, float inner, float outer, float fraction, Color c) {
    fraction = std::min(fraction, 1.0f);
    inner = std::max(inner, 0.0f);
    if (fraction <= 0 || outer <= inner) return;
    // Segments shrink with the arc: an outer radius of 50 has 40 for a full ring and 10 for a
    // quarter.
    int n = std::max(2, static_cast<int>(std::ceil(CircleSegments(outer) * fraction)));
    for (int i = 0; i <= n; ++i) {
        Vec2 d = Clockwise(2 * kPi * fraction * i / n);
        AddVertex(center + d * outer, c);
        AddVertex(center + d * inner, c);
        // Each step adds an outer vertex 2i and an inner one 2i + 1, then joins them to the pair
        // before: for i = 1 the quad is 0, 2, 3, 1.
        if (i > 0) AddQuad(2 * i - 2, 2 * i, 2 * i + 1, 2 * i - 1);
    }
    Draw();
}

void Renderer::Line(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 pts[2] = {a, b};
    Polyline(pts, width, c);
}

// Builds one strip with two vertices per point, one each side, so neighbouring segments share
// their joint and leave no gap. `input` must not refer to `points`, which is emptied first.
void Renderer::Polyline(std::span<const Vec2> input, float width, Color c, bool closed) {
    points.clear();
    // Repeated points are dropped because a segment without length has no normal and would pinch
    // the line to nothing there.
    for (Vec2 p : input)
        if (points.empty() || (p - points.back()).SqrLength() > 1e-6f) points.push_back(p);
    if (closed && points.size() > 2 && (points.front() - points.back()).SqrLength() <= 1e-6f) points.pop_back();
    int n = static_cast<int>(points.size());
    if (n < 2 || width <= 0) return;
    // Two points cannot enclose anything, so they are drawn as an open line.
    closed = closed && n > 2;
    float half = width * 0.5f;
    // The normal of the segment from point i to the next; the modulo lets a closed line's last
    // segment return to point 0.
    auto normal = [&](int i) { return Perp(Normalized(points[(i + 1) % n] - points[i])); };
    for (int i = 0; i < n; ++i) {
        bool first = i == 0 && !closed, last = i == n - 1 && !closed;
        Vec2 offset;
        if (first) offset = normal(0) * half;
        else if (last) offset = normal(n - 2) * half;
        else {
            // The joint lies on the bisector of both normals, lengthened by 1 / cosHalf to keep
            // the width even. A right-angle turn has cosHalf = 0.707, so the offset is 1.41 *
            // half. The cap of 3 * half takes over below cosHalf = 1/3, a turn of about 141
            // degrees.
            Vec2 n0 = normal((i + n - 1) % n), n1 = normal(i);
            Vec2 m = Normalized(n0 + n1);
            float cosHalf = Dot(m, n1);
            // A hairpin has no mitre; a sharp one is capped so it cannot spike far out.
            offset = cosHalf < 1e-3f ? n1 * half : m * std::min(half / cosHalf, half * 3.0f);
        }
        AddVertex(points[i] + offset, c);
        AddVertex(points[i] - offset, c);
    }
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % n;
        AddQuad(2 * i, 2 * j, 2 * j + 1, 2 * i + 1);
    }
    Draw();
}

// The fan starts from the first point, which covers the right area only if the outline is convex.
void Renderer::FillConvexPolygon(std::span<const Vec2> pts, Color c) {
    if (pts.size() < 3) return;
    for (Vec2 p : pts) AddVertex(p, c);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) AddTriangle(0, i, i + 1);
    Draw();
}

void Renderer::Triangles(std::span<const Vec2> verts, std::span<const int> idx, std::span<const Color> colors) {
    if (colors.empty()) return;
    // With one colour per vertex they are matched up; with any other count the first colour serves
    // for the whole mesh.
    for (size_t i = 0; i < verts.size(); ++i) AddVertex(verts[i], colors.size() == verts.size() ? colors[i] : colors[0]);
    int count = static_cast<int>(verts.size());
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || idx[i] >= count || idx[i + 1] >= count ||
            idx[i + 2] >= count)
            continue;  // a bad index would read past the vertices
        AddTriangle(idx[i], idx[i + 1], idx[i + 2]);
    }
    Draw();
}

// The width is that of the widest line; the height is the first line's plus one line skip for each
// further line. Three lines of height 20 with a skip of 24 give 20 + 48 = 68. Empty text still
// counts as one line.
Vec2 Renderer::MeasureText(const std::string& text, float sizePx, bool bold) {
    int size = static_cast<int>(std::lround(sizePx));
    Vec2 total{};
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        Vec2 line = texts.Measure(text.substr(start, end == std::string::npos ? std::string::npos : end - start), size, bold);
        total.x = std::max(total.x, line.x);
        total.y = lines == 0 ? line.y : total.y + texts.LineSkip(size, bold);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return total;
}

// pos.y is the vertical middle of the whole block, and `align` says whether pos.x is its left
// edge, centre or right edge. Text is drawn at once, even while `recording` is set, and does not
// become part of the list.
void Renderer::Text(const std::string& text, Vec2 pos, float sizePx, Color c, Align align, bool bold) {
    if (text.empty() || c.a <= 0) return;
    int size = static_cast<int>(std::lround(sizePx));
    float skip = static_cast<float>(texts.LineSkip(size, bold));
    int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float top = pos.y - ((lineCount - 1) * skip + texts.Measure("", size, bold).y) * 0.5f;
    SDL_Color tint = ToSdl(c);
    // Glyphs are rasterised for the output pixels and drawn back at logical size: scaled-up
    // small glyphs would be blurred.
    float scale = target.PixelScale();
    // At a scale of 2, size 15 is rasterised at 30, and the measured width and height are divided
    // by 2 again below.
    int rasterSize = scale > 1.0f ? static_cast<int>(std::lround(sizePx * scale)) : size;
    // Rounds to whole output pixels, not logical ones: at a scale of 2, 10.3 becomes 10.5.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    size_t start = 0;
    for (int i = 0; i < lineCount; ++i) {
        size_t end = text.find('\n', start);
        const auto& line =
            texts.Get(text.substr(start, end == std::string::npos ? std::string::npos : end - start), rasterSize, bold);
        // After the last line `end` is npos and this wraps to 0, but the loop is over by then and
        // the value is not used.
        start = end + 1;
        // A line without a texture still takes up its height, since the position comes from i.
        if (!line.texture) continue;
        float w = line.width / scale, h = line.height / scale;
        float x = align == Align::Left ? pos.x : align == Align::Center ? pos.x - w * 0.5f : pos.x - w;
        SDL_FRect dst{snap(x), snap(top + i * skip), w, h};
        // Colour, alpha and blend mode stay on a texture between draws, so all three are set anew
        // each time.
        SDL_SetTextureColorMod(line.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(line.texture, tint.a);
        SDL_SetTextureBlendMode(line.texture, ToSdl(blend));
        SDL_RenderCopyF(target.Sdl(), line.texture, nullptr, &dst);
        touched = true;
        if (drawn) {
            // Two opposite corners are enough, because BoxOf looks only at the smallest and
            // largest coordinates.
            const SDL_Vertex corners[2] = {{{dst.x, dst.y}, {}, {}}, {{dst.x + dst.w, dst.y + dst.h}, {}, {}}};
            drawn->push_back(BoxOf(corners, 2, target.Width(), target.Height()));
        }
    }
}

void Renderer::Image(const std::string& name, const Rect& r, Color tint, float fillAmount) {
    if (fillAmount <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Texture* texture = textures.Get(name);
    // An image that cannot be had is left out without stopping the frame.
    if (!texture) return;
    if (fillAmount < 1.0f) return RadialFillImage(texture, r, tint, fillAmount);
    AddVertex({r.x, r.y}, tint, {0, 0});
    AddVertex({r.x + r.w, r.y}, tint, {1, 0});
    AddVertex({r.x + r.w, r.y + r.h}, tint, {1, 1});
    AddVertex({r.x, r.y + r.h}, tint, {0, 1});
    AddQuad(0, 1, 2, 3);
    Draw(texture);
}

// A fan from the centre over the rectangle's rim: from the top middle through every corner
// the sweep has passed, to where the sweep's edge leaves the rectangle.
void Renderer::RadialFillImage(SDL_Texture* texture, const Rect& r, Color tint, float fill) {
    Vec2 c = r.Center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Texture coordinates follow the position in the full rectangle, so a partial fill uncovers
    // the picture in place instead of squeezing it.
    auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.w, (p.y - r.y) / r.h}; };
    auto add = [&](Vec2 p) { AddVertex(p, tint, uv(p)); };
    float end = 2 * kPi * fill;
    add(c);
    add({c.x, r.y});
    const Vec2 corners[4] = {{r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}};
    for (Vec2 corner : corners) {
        // The corner's clockwise angle from the top. atan2 gives the left-hand corners negative
        // angles, so a full turn is added: in a square the four come out at 45, 135, 225 and 315
        // degrees, in the order the loop needs for its early break.
        float a = std::atan2(corner.x - c.x, c.y - corner.y);
        if (a < 0) a += 2 * kPi;
        if (a >= end) break;
        add(corner);
    }
    Vec2 d = Clockwise(end);
    // The distance to whichever side the ray meets first; 1e9 stands for a side it runs parallel
    // to. In a 100 x 60 rectangle a quarter fill points right, so t = 50 and the edge ends at the
    // middle of the right side.
    float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f);
    add(c + d * t);
    // At half fill there are five vertices: centre, top middle, two right corners and bottom
    // middle, which make three triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) AddTriangle(0, i, i + 1);
    Draw(texture);
}

}  // namespace engine
