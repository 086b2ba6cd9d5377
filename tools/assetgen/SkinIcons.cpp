/*
 * Paints the shop portraits from a table of looks: three colours and a string of optional parts
 * for each skin. Portrait draws one look back to front, testing the string at each layer, so the
 * order of its fills decides what lies in front. SkinIcons wraps the table rows as Icon entries
 * with the same draw interface as the other icons, and no portrait is painted until its draw is
 * called.
 */
#include "SkinIcons.h"

#include <string>

namespace assetgen {

namespace {

// The colours match the skin's model in play (body, head piece), so the portrait in the shop
// and the character on the floor read as the same one.
struct Look {
    const char* name;
    unsigned body;
    unsigned hat;
    unsigned face;
    std::string parts;  // cap, crown, crest, tail, pads, pack, cape, visor
    bool Has(const char* part) const { return parts.find(part) != std::string::npos; }
};

// k below 1 darkens and alpha is kept.
Rgba Darker(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](P p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// Head, cap and silhouette share this centre and radius; the face, collar and other parts use
// literal pixels and must be moved by hand if these change.
constexpr P kHead{64, 56};
constexpr float kHeadR = 23;

Canvas Portrait(const Look& look) {
    Canvas c(kIconSize, kIconSize);
    Rgba body = Hex(look.body), hat = Hex(look.hat), face = Hex(look.face);
    Rgba ink = Hex(0x1b2030);
    auto torso = [](P p) { return RoundBox(p, {64, 106}, {40, 24}, 18); };
    auto head = [](P p) { return Circle(p, kHead, kHeadR); };
    auto pads = [](P p) { return Union(Circle(p, {30, 94}, 14), Circle(p, {98, 94}, 14)); };
    auto cape = [](P p) { return Polygon(p, {{34, 74}, {94, 74}, {116, 126}, {12, 126}}); };
    auto tail = [](P p) { return Capsule(p, {84, 50}, {96, 84}, 7); };
    // Captures by value, so the Sdf carries its own copy of the look. It joins the parts that
    // widen the figure behind a common outline; crown and crest are missing here because they get
    // borders of their own later.
    Sdf whole = [=](P p) {
        float d = Union(torso(p), head(p));
        if (look.Has("pads")) d = Union(d, pads(p));
        if (look.Has("cape")) d = Union(d, cape(p));
        if (look.Has("tail")) d = Union(d, tail(p));
        return d;
    };
    c.Shadow(whole);
    c.Border(whole, 3.5f, ink);
    // Cape and tail go down before torso and head, so they appear to hang behind the body.
    if (look.Has("cape")) c.Fill(cape, Vertical(hat, Darker(hat, 0.6f), 74, 126));
    if (look.Has("tail")) c.Fill(tail, Vertical(hat, Darker(hat, 0.7f), 50, 90));
    c.Fill(torso, Vertical(body, Darker(body, 0.72f), 82, 130));
    // Collar: a notch of the face colour where the neck meets the body.
    c.Fill([](P p) { return Polygon(p, {{54, 82}, {74, 82}, {64, 94}}); }, Darker(face, 0.85f));
    // The straps follow the torso fill, which would otherwise paint over them.
    if (look.Has("pack")) {
        auto straps = [](P p) { return Union(Capsule(p, {44, 86}, {46, 126}, 4), Capsule(p, {84, 86}, {82, 126}, 4)); };
        c.Fill(straps, Darker(body, 0.5f));
    }
    if (look.Has("pads")) {
        // The torso fill has covered the pads' inner half, so they are outlined and filled again
        // to stand in front of it.
        c.Border(pads, 2.5f, ink);
        c.Fill(pads, Vertical(Darker(body, 0.85f), Darker(body, 0.6f), 80, 108));
    }
    c.Fill(head, Vertical(face, Darker(face, 0.85f), 33, 79));
    // The head piece: the upper part of the head in the hat colour.
    auto cap = [](P p) { return Both(Circle(p, kHead, kHeadR + 1.5f), p.y - 50); };
    // The cap's circle is 1.5 pixels wider than the head so that it covers the head's rim, and it
    // is cut flat at y 50, just above the eyes at y 60.
    c.Fill(cap, Vertical(Mix(hat, Hex(0xffffff), 0.25f), hat, 30, 50));
    if (look.Has("cap")) c.Fill([](P p) { return RoundBox(p, {78, 50}, {22, 4}, 3); }, Darker(hat, 0.8f));
    if (look.Has("crown")) {
        // The base at y 40 lies below the top of the head at y 33, so the crown sits on the head
        // instead of floating above it.
        auto crown = [](P p) {
            return Polygon(p, {{42, 40}, {44, 18}, {54, 30}, {64, 12}, {74, 30}, {84, 18}, {86, 40}});
        };
        c.Border(crown, 2.5f, ink);
        c.Fill(crown, Vertical(Hex(0xfff3a0), hat, 12, 40));
    }
    if (look.Has("crest")) {
        auto crest = [](P p) { return Capsule(p, {64, 22}, {64, 40}, 6); };
        c.Border(crest, 2.5f, ink);
        c.Fill(crest, Hex(0xe23a3a));
    }
    if (look.Has("visor")) {
        // The visor replaces the eyes and takes the hat colour.
        c.Fill([](P p) { return RoundBox(p, {64, 60}, {18, 6}, 5); }, hat);
    } else {
        c.Fill([](P p) { return Union(Circle(p, {55, 60}, 3.2f), Circle(p, {73, 60}, 3.2f)); }, ink);
    }
    return c;
}

// Columns are name, body, hat, face and parts. The name becomes the PNG's file name.
const Look kLooks[] = {
    {"skin_standard_male", 0x338cf2, 0x1f212e, 0xf1c27d, ""},
    {"skin_standard_female", 0x29b8b2, 0x73381a, 0xf5cfa0, "tail"},
    {"skin_scout", 0x5c9e40, 0xd9cc8c, 0xe0ac69, "cap"},
    {"skin_medic", 0xededf2, 0xe02933, 0xf1c27d, "cap"},
    {"skin_desert", 0xd6ad6b, 0x9e4c29, 0xc68642, "pack"},
    {"skin_runner", 0xfa8c1f, 0xfaf24c, 0x8d5524, ""},
    {"skin_tank", 0x6b753d, 0x424c24, 0xe0ac69, "pads"},
    {"skin_arctic", 0xc7e6ff, 0x4c8cd9, 0xf5cfa0, "pack"},
    {"skin_shadow", 0x7347a6, 0xbf33e6, 0xd9b8e8, "visor"},
    {"skin_heavy", 0x737f99, 0xf2b226, 0xc68642, "pads+pack"},
    {"skin_royal", 0x8c1f80, 0xffd133, 0xf1c27d, "crown"},
    {"skin_sprinter", 0xd91f29, 0xf2f2fa, 0x8d5524, "tail"},
    {"skin_ninja", 0x383847, 0xe62626, 0x2a2a30, "tail+visor"},
    {"skin_robot", 0xadb8c7, 0x33e6ff, 0x8d99a8, "pads+visor"},
    {"skin_knight", 0xcc9e4c, 0x3359cc, 0x9aa0ad, "crest+pads+visor"},
    {"skin_ghost", 0xd1c7ff, 0x59ffbf, 0xf4f8ff, "cape"},
};

}  // namespace

const std::vector<Icon>& SkinIcons() {
    static const std::vector<Icon> icons = [] {
        std::vector<Icon> out;
        // Each entry copies its look, so drawing later does not depend on the loop variable.
        // kLooks holds std::string members, so call SkinIcons once main is running rather than
        // from another file's static initialiser.
        for (const Look& look : kLooks) out.push_back({look.name, [look] { return Portrait(look); }});
        return out;
    }();
    return icons;
}

}  // namespace assetgen
