/*
 * Rasterises signed-distance shapes into a float RGBA buffer and saves it as a PNG. The free
 * functions return distances that callers combine into one Sdf; Fill samples it at pixel centres,
 * turns distance into coverage and blends the paint over what is already there. Border and Shadow
 * merely reshape the distance and hand over to Fill, so the order of calls is the stacking order.
 * Colours are stored unpremultiplied, from the paint through to the PNG bytes.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace assetgen {

Rgba Hex(unsigned rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Circle(P p, P c, float r) { return (p - c).Length() - r; }

// `half` includes the rounding: the box is shrunk by r, then grown back. With half.x 7 and r 4, a
// point 7 to the side has qx 4, and 4 - 4 = 0 puts it on the edge.
float RoundBox(P p, P c, P half, float r) {
    float qx = std::abs(p.x - c.x) - half.x + r, qy = std::abs(p.y - c.y) - half.y + r;
    P outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
}

// a and b must differ, as the projection divides by the squared length between them.
float Capsule(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return (pa - ba * t).Length() - r;
}

// Exact distance to a closed polygon with the winding-number sign.
float Polygon(P p, const std::vector<P>& v) {
    float d = (p - v[0]).x * (p - v[0]).x + (p - v[0]).y * (p - v[0]).y;
    float s = 1.0f;
    // j trails i, so the first pass takes the closing edge. d stays squared until the return, and
    // s flips whenever an edge crosses the point's row on one side of it.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b = w - e * t;
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(P p, P c, float r, float angleDeg, float halfDeg, float thick) {
    P q = p - c;
    float a = std::atan2(q.y, q.x) * 180.0f / 3.14159265f - angleDeg;
    // Folds the difference into -180..180, so an arc may span the wrap: 170 against a centre of
    // -140 gives 310, which becomes -50.
    a = std::remainder(a, 360.0f);
    if (std::abs(a) <= halfDeg) return std::abs(q.Length() - r) - thick;
    float rad = (angleDeg + (a > 0 ? halfDeg : -halfDeg)) * 3.14159265f / 180.0f;
    P end = c + P{std::cos(rad), std::sin(rad)} * r;
    return (p - end).Length() - thick;
}

P Rotate(P p, P c, float deg) {
    float s = std::sin(deg * 3.14159265f / 180.0f), k = std::cos(deg * 3.14159265f / 180.0f);
    P d = p - c;
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            P p{x + 0.5f, y + 0.5f};
            // With softness 1 the edge itself gets half coverage, fading out half a pixel either
            // way; softness 5 spreads that to 2.5 pixels. Zero would divide by zero.
            float coverage = std::clamp(0.5f - shape(p) / softness, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Rgba src = paint(p);
            float a = src.a * coverage;
            Rgba& dst = pixels[static_cast<size_t>(y) * w + x];
            float outA = a + dst.a * (1 - a);
            // A fully transparent paint over an empty pixel would otherwise divide by zero below.
            if (outA <= 0) continue;
            dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
            dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
            dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
            dst.a = outA;
        }
}

void Canvas::Border(const Sdf& shape, float width, Rgba color) {
    Fill([&](P p) { return shape(p) - width; }, color);
}

void Canvas::Shadow(const Sdf& shape, P offset, float blur, float alpha) {
    // Sampling at p - offset moves the drawn shape by +offset.
    Fill([&](P p) { return shape(p - offset); }, Rgba{0.05f, 0.05f, 0.12f, alpha}, blur);
}

bool Canvas::SavePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* out = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba& c = pixels[static_cast<size_t>(y) * w + x];
            // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
            Uint8* px = out + y * s->pitch + x * 4;
            px[0] = static_cast<Uint8>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            px[1] = static_cast<Uint8>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            px[2] = static_cast<Uint8>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            px[3] = static_cast<Uint8>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace assetgen
