#include "AppIcon.h"

namespace assetgen {

Canvas AppIcon(int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size) / 128.0f;  // drawn on a 128 grid, scaled
    auto at = [s](P p) { return P{p.x / s, p.y / s}; };
    c.Fill([&](P p) { return RoundBox(at(p), {64, 64}, {70, 70}, 0) * s; },
           [&](P p) { return Mix(Hex(0x1d2a44), Hex(0x0c1220), at(p).y / 128.0f); });
    // The sight cone from the top right corner, soft at its edge.
    auto cone = [&](P p) { return Polygon(at(p), {{112, 14}, {18, 62}, {40, 104}}) * s; };
    c.Fill(cone, Hex(0xffd35a, 0.28f), 6.0f * s);
    c.Fill([&](P p) { return Circle(at(p), {112, 14}, 9) * s; }, Hex(0xffd35a));
    // The Vantor from above: a round body, a hood and two shoulders.
    auto body = [&](P p) {
        P q = at(p);
        return Union(Circle(q, {56, 72}, 22), Capsule(q, {36, 78}, {76, 78}, 10)) * s;
    };
    c.Shadow(body, {0, 4 * s}, 5 * s, 0.5f);
    c.Border(body, 3.5f * s, Hex(0x05080f));
    c.Fill(body, [&](P p) { return Mix(Hex(0x4fd18b), Hex(0x23845a), (at(p).y - 50) / 50); });
    c.Fill([&](P p) { return Circle(at(p), {56, 66}, 11) * s; }, Hex(0x16553a));
    c.Fill([&](P p) { return Capsule(at(p), {48, 60}, {52, 58}, 2.2f) * s; }, Hex(0xffffff, 0.6f));
    return c;
}

}  // namespace assetgen
