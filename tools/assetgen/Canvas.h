#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct P {
    float x = 0, y = 0;
    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(unsigned rgb, float a = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);

// A signed distance in pixels: negative inside the shape. Shapes built from these stay
// smooth at any size, which matters for icons that are also shown small.
using Sdf = std::function<float(P)>;
using Paint = std::function<Rgba(P)>;

float Circle(P p, P c, float r);
float RoundBox(P p, P c, P half, float r);
float Capsule(P p, P a, P b, float r);
float Polygon(P p, const std::vector<P>& v);
// An arc of radius r around c, centred on the direction angleDeg (0 = +x, clockwise on
// screen), spanning +-halfDeg, with round caps of radius thick.
float Arc(P p, P c, float r, float angleDeg, float halfDeg, float thick);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Both(float a, float b) { return std::max(a, b); }
P Rotate(P p, P c, float deg);

class Canvas {
public:
    Canvas(int w, int h) : w(w), h(h), pixels(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Sdf& shape, Rgba color, float softness = 1.0f) {
        Fill(shape, [color](P) { return color; }, softness);
    }
    // The shape grown by `width`: drawn first, it frames what is filled on top.
    void Border(const Sdf& shape, float width, Rgba color);
    // A blurred dark copy of the silhouette, a little lower: lifts the icon off any background.
    void Shadow(const Sdf& shape, P offset = {0, 4}, float blur = 5.0f, float alpha = 0.3f);
    bool SavePng(const std::string& path) const;

private:
    int w, h;
    std::vector<Rgba> pixels;
};

}  // namespace assetgen
