/*
 * Draws the sprites as code: each drawing function builds shapes as signed distances on a 128-unit
 * canvas and paints them in layers. The usual order is shadow, border, then fills, and each layer
 * covers the ones before it, so moving a call changes what stays visible. Shadow and border take
 * the union of an icon's main parts, which keeps outlines from appearing where the parts meet. The
 * list at the end pairs each drawing with its sprite name, and nothing is drawn until a caller
 * runs an entry's draw function.
 */
#include "Icons.h"

namespace assetgen {

namespace {

// Light from the top: the upper part of a shape a little brighter than its lower part.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // The fraction is 0 at y0 and 1 at y1: with 8 and 120, a point at y = 64 gets 0.5. Outside
    // that span it passes below 0 or above 1 and goes to Mix as it is. y0 and y1 must differ, or
    // this divides by zero.
    return [=](P p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

Canvas Gem() {
    Canvas c(kIconSize, kIconSize);
    const P tl{34, 26}, tr{94, 26}, l{10, 52}, r{118, 52}, il{44, 52}, ir{84, 52}, bottom{64, 114};
    // Corners in order around the edge. The inner points il and ir are left out because only the
    // facets use them.
    std::vector<P> outline{tl, tr, r, bottom, l};
    auto whole = [=](P p) { return Polygon(p, outline); };
    c.Shadow(whole);
    c.Border(whole, 3.5f, Hex(0x1f5fa8));
    struct Facet {
        std::vector<P> v;
        unsigned color;
    };
    // Neighbouring facets share their corner points, so together they cover the outline without
    // gaps. Move a corner through the named points above, not in a single facet.
    const Facet facets[] = {
        {{tl, tr, ir, il}, 0x9ff0ff},  {{tl, il, l}, 0x6fd8ff},      {{tr, r, ir}, 0x45b4f0},
        {{l, il, bottom}, 0x3aa6ee},   {{il, ir, bottom}, 0x2d8fe0}, {{ir, r, bottom}, 0x2274c8},
    };
    for (const auto& f : facets) c.Fill([&](P p) { return Polygon(p, f.v); }, Hex(f.color));
    // Glints: a soft streak across the table and a small star at its corner.
    c.Fill([](P p) { return Capsule(p, {44, 36}, {58, 36}, 3.0f); }, Hex(0xffffff, 0.85f));
    c.Fill([](P p) { return Union(Capsule(p, {30, 18}, {30, 34}, 1.6f), Capsule(p, {22, 26}, {38, 26}, 1.6f)); },
           Hex(0xffffff, 0.95f));
    return c;
}

// An upright key, before any tilt. Cutting a circle of radius 10 out of one of radius 24 leaves
// the ring. The teeth start at x = 67, inside the shaft's right edge at 71, so the union joins
// them.
float KeyShape(P q) {
    float bow = Cut(Circle(q, {64, 36}, 24), Circle(q, {64, 36}, 10));
    float shaft = RoundBox(q, {64, 78}, {7, 34}, 4);
    float teeth = Union(RoundBox(q, {77, 96}, {10, 5}, 2), RoundBox(q, {75, 108}, {8, 5}, 2));
    return Union(Union(bow, shaft), teeth);
}

Canvas Key() {
    Canvas c(kIconSize, kIconSize);
    // Turns the sampled point rather than the shape, so KeyShape can stay in upright coordinates.
    auto shape = [](P p) { return KeyShape(Rotate(p, {64, 64}, -40)); };
    c.Shadow(shape);
    c.Border(shape, 3.5f, Hex(0xa8620f));
    // The gradient uses the unturned point, so the light still falls from the top of the canvas
    // and not along the tilted key.
    c.Fill(shape, Vertical(Hex(0xffe066), Hex(0xf2a71b), 8, 120));
    auto shine = [](P p) {
        // Must be the same turn as in shape, or the highlight slides off the ring. Radius 17 is
        // midway between the ring's edges at 10 and 24.
        P q = Rotate(p, {64, 64}, -40);
        return Arc(q, {64, 36}, 17, -140, 40, 2.6f);
    };
    c.Fill(shine, Hex(0xfff6c8, 0.9f));
    return c;
}

// The box reaches x = 42 and the cone starts at 32, so the two overlap and read as one piece.
float Speaker(P p) {
    float box = RoundBox(p, {30, 64}, {12, 16}, 4);
    float cone = Polygon(p, {{32, 50}, {62, 26}, {66, 30}, {66, 98}, {62, 102}, {32, 78}});
    return Union(box, cone);
}

Canvas SoundIcon(bool on) {
    Canvas c(kIconSize, kIconSize);
    // Held as an Sdf because the two lambdas below have different types.
    Sdf shape;
    if (on) {
        shape = [](P p) {
            // Both waves are centred on the speaker's mouth and face +x. The inner one ends at
            // radius 25.5 and the outer one starts at 32.5, which leaves a clear gap.
            return Union(Speaker(p), Union(Arc(p, {66, 64}, 20, 0, 42, 5.5f), Arc(p, {66, 64}, 38, 0, 44, 5.5f)));
        };
    } else {
        shape = [](P p) {
            float cross = Union(Capsule(p, {82, 48}, {112, 80}, 5.5f), Capsule(p, {82, 80}, {112, 48}, 5.5f));
            return Union(Speaker(p), cross);
        };
    }
    c.Shadow(shape);
    c.Border(shape, 3.0f, Hex(0x2b3550, 0.55f));
    c.Fill(shape, Vertical(Hex(0xffffff), Hex(0xdfe6f2), 20, 110));
    return c;
}

// Each finger and the thumb has one end inside the palm, so the union is a single silhouette. The
// index starts at y = 26 and the folded fingers at 64 and 68, which makes it the pointing one.
float HandShape(P p) {
    float palm = RoundBox(p, {76, 92}, {25, 22}, 13);
    float index = Capsule(p, {60, 26}, {60, 84}, 9.5f);
    float f2 = Capsule(p, {77, 64}, {77, 82}, 8.5f);
    float f3 = Capsule(p, {93, 68}, {93, 84}, 8.0f);
    float thumb = Capsule(p, {52, 96}, {38, 78}, 8.5f);
    return Union(Union(Union(palm, index), Union(f2, f3)), thumb);
}

Canvas Hand() {
    Canvas c(kIconSize, kIconSize);
    // The tap: two short arcs above the fingertip.
    auto ripple = [](P p) {
        return Union(Arc(p, {60, 24}, 14, -90, 50, 2.8f), Arc(p, {60, 24}, 23, -90, 38, 2.8f));
    };
    // Drawn before the hand, so the hand's border and fill cover the arcs wherever they meet.
    c.Fill(ripple, Hex(0xffffff, 0.9f));
    c.Shadow(HandShape);
    c.Border(HandShape, 4.0f, Hex(0x2b3550));
    c.Fill(HandShape, Vertical(Hex(0xffffff), Hex(0xe4e9f2), 16, 118));
    // Creases between the folded fingers keep the silhouette from reading as a blob.
    c.Fill([](P p) { return Union(Capsule(p, {69, 70}, {69, 80}, 1.4f), Capsule(p, {85, 74}, {85, 84}, 1.4f)); },
           Hex(0x2b3550, 0.5f));
    return c;
}

Canvas Lock() {
    Canvas c(kIconSize, kIconSize);
    auto shackle = [](P p) {
        // A half circle over the top, ending at x = 42 and 86 (64 minus and plus 22). The legs
        // start at those points with the same thickness, so no step shows.
        float arc = Arc(p, {64, 52}, 22, -90, 90, 7.0f);
        float legs = Union(Capsule(p, {42, 52}, {42, 66}, 7.0f), Capsule(p, {86, 52}, {86, 66}, 7.0f));
        return Union(arc, legs);
    };
    auto body = [](P p) { return RoundBox(p, {64, 86}, {38, 28}, 10); };
    auto whole = [&](P p) { return Union(shackle(p), body(p)); };
    c.Shadow(whole);
    c.Border(whole, 3.5f, Hex(0x5a3a12));
    // The shackle goes before the body, which then hides the lower ends of the legs: they reach y
    // = 73 and the body starts at 58.
    c.Fill(shackle, Vertical(Hex(0xe8eef5), Hex(0x9aa8b8), 24, 70));
    c.Fill(body, Vertical(Hex(0xffd45a), Hex(0xf09a1a), 58, 114));
    c.Fill([](P p) { return RoundBox(p, {64, 66}, {32, 3}, 3); }, Hex(0xfff1b8, 0.8f));
    auto keyhole = [](P p) {
        return Union(Circle(p, {64, 82}, 7.5f), Polygon(p, {{60, 84}, {68, 84}, {71, 102}, {57, 102}}));
    };
    c.Fill(keyhole, Hex(0x5a3a12));
    return c;
}

Canvas Chest() {
    Canvas c(kIconSize, kIconSize);
    // The second term is negative above y = 60, so only that part of the rounded box is kept: a
    // domed top with a flat lower edge.
    auto lid = [](P p) { return Both(RoundBox(p, {64, 52}, {52, 26}, 20), p.y - 60); };
    auto body = [](P p) { return RoundBox(p, {64, 86}, {52, 28}, 7); };
    auto whole = [&](P p) { return Union(lid(p), body(p)); };
    c.Shadow(whole);
    c.Border(whole, 3.5f, Hex(0x4a2610));
    c.Fill(body, Vertical(Hex(0xb4703a), Hex(0x8a4f25), 58, 114));
    c.Fill(lid, Vertical(Hex(0xd08a4a), Hex(0xa8642f), 26, 60));
    // Seam between lid and body.
    c.Fill([](P p) { return RoundBox(p, {64, 61}, {52, 2.5f}, 1); }, Hex(0x4a2610));
    auto bands = [](P p) {
        // The straps run from y = 22 to 118. The rounded box trims them to 26 to 114 and bends
        // their ends with the chest's corners.
        return Both(Union(RoundBox(p, {32, 70}, {6, 48}, 2), RoundBox(p, {96, 70}, {6, 48}, 2)), RoundBox(p, {64, 70}, {52, 44}, 18));
    };
    c.Fill(bands, Vertical(Hex(0xffe27a), Hex(0xe8a020), 26, 114));
    auto plate = [](P p) { return RoundBox(p, {64, 66}, {12, 14}, 4); };
    // The plate gets its own border here, after the straps, so that it stands out from them.
    c.Border(plate, 2.5f, Hex(0x4a2610));
    c.Fill(plate, Vertical(Hex(0xfff0a0), Hex(0xf0b030), 52, 80));
    c.Fill([](P p) { return Union(Circle(p, {64, 63}, 3.5f), RoundBox(p, {64, 70}, {1.8f, 5}, 1)); }, Hex(0x4a2610));
    c.Fill([](P p) { return Capsule(p, {30, 40}, {54, 36}, 2.5f); }, Hex(0xffffff, 0.35f));
    return c;
}

// A clipboard, ticked once the quest is done.
Canvas Quest(bool done) {
    Canvas c(kIconSize, kIconSize);
    auto board = [](P p) { return RoundBox(p, {64, 70}, {38, 46}, 9); };
    auto clip = [](P p) { return RoundBox(p, {64, 26}, {18, 9}, 5); };
    auto whole = [&](P p) { return Union(board(p), clip(p)); };
    c.Shadow(whole);
    c.Border(whole, 3.5f, Hex(0x4a2f14));
    c.Fill(board, Vertical(Hex(0xc98d4e), Hex(0x9c6632), 24, 116));
    c.Fill([](P p) { return RoundBox(p, {64, 74}, {29, 36}, 5); }, Vertical(Hex(0xffffff), Hex(0xe6ebf3), 38, 110));
    // Filled after the board, because the clip's lower half lies over the board's top edge.
    c.Fill(clip, Vertical(Hex(0xe8eef5), Hex(0x9aa8b8), 17, 35));
    if (done) {
        // The two strokes share the point (58, 89), where their round caps form the corner.
        auto tick = [](P p) { return Union(Capsule(p, {46, 76}, {58, 89}, 6.0f), Capsule(p, {58, 89}, {84, 56}, 6.0f)); };
        c.Fill(tick, Hex(0x2fa862));
    } else {  // lines still to write on
        for (float y : {58.0f, 74.0f, 90.0f}) c.Fill([y](P p) { return Capsule(p, {46, y}, {82, y}, 3.0f); }, Hex(0xb7c0cc));
    }
    return c;
}

// A screen with a play mark: the quest paid by watching a video.
Canvas Video() {
    Canvas c(kIconSize, kIconSize);
    auto screen = [](P p) { return RoundBox(p, {64, 64}, {50, 38}, 14); };
    c.Shadow(screen);
    c.Border(screen, 3.5f, Hex(0x7a1420));
    c.Fill(screen, Vertical(Hex(0xff5a5f), Hex(0xd62839), 26, 102));
    // The corners average to (64, 64), so the mark looks centred on the screen.
    c.Fill([](P p) { return Polygon(p, {{52, 42}, {88, 64}, {52, 86}}); }, Hex(0xffffff));
    c.Fill([](P p) { return Capsule(p, {30, 38}, {52, 34}, 2.5f); }, Hex(0xffffff, 0.35f));
    return c;
}

}  // namespace

// Built on the first call and shared afterwards. Names become file names, so two entries with the
// same name would write to the same file.
const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"gem", Gem},
        {"key", Key},
        {"sound_on", [] { return SoundIcon(true); }},
        {"sound_off", [] { return SoundIcon(false); }},
        {"hand", Hand},
        {"lock", Lock},
        {"chest", Chest},
        {"quest", [] { return Quest(true); }},
        {"quest_open", [] { return Quest(false); }},
        {"video", Video},
    };
    return icons;
}

}  // namespace assetgen
