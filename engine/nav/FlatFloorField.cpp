#include "engine/nav/FlatFloorField.h"

#include <algorithm>
#include <cmath>

#include <RecastAlloc.h>

namespace engine {

namespace {

// The span the rasteriser makes in every cell for a flat face at `top`: the same float steps
// (height above the grid's base, floored and ceiled to cells). False where it would clamp or skip.
bool FloorSpanTop(const rcConfig& cfg, float top, int& spanTop) {
    const float above = top - cfg.bmin[1];
    if (!(above >= 0.0f && above <= cfg.bmax[1] - cfg.bmin[1])) return false;
    const float ich = 1.0f / cfg.ch;
    const int bottom = static_cast<int>(std::floor(above * ich));
    spanTop = std::max(static_cast<int>(std::ceil(above * ich)), bottom + 1);
    return bottom >= 0 && spanTop < RC_SPAN_MAX_HEIGHT;
}

bool Inner(int x, int y, int w, int h) { return x > 0 && y > 0 && x < w - 1 && y < h - 1; }

}  // namespace

bool FlatFloorField::Write(const rcConfig& cfg, float top, unsigned char area, rcCompactHeightfield& chf) {
    const int w = cfg.width, h = cfg.height;
    constexpr int kOpenAbove = 0xffff;  // the compact field's height over a span with nothing on it
    constexpr int kSpanHeight = 0xff;   // ... as a span stores it
    int spanTop = 0;
    if (w < 3 || h < 3 || area == RC_NULL_AREA || !FloorSpanTop(cfg, top, spanTop)) return false;
    // Headroom the filters would find too low: leave that to them.
    if (kOpenAbove - spanTop <= cfg.walkableHeight) return false;

    const int spanCount = (w - 2) * (h - 2);
    auto* cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * w * h, RC_ALLOC_PERM));
    auto* spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spanCount, RC_ALLOC_PERM));
    auto* areas = static_cast<unsigned char*>(rcAlloc(spanCount, RC_ALLOC_PERM));
    if (!cells || !spans || !areas) {
        rcFree(cells);
        rcFree(spans);
        rcFree(areas);
        return false;
    }

    // Neighbours on the same floor share all the headroom a span records.
    const int link = kSpanHeight >= cfg.walkableHeight ? 0 : RC_NOT_CONNECTED;
    int index = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rcCompactCell& c = cells[x + y * w];
            c.index = static_cast<unsigned int>(index);
            c.count = Inner(x, y, w, h) ? 1 : 0;
            if (!c.count) continue;
            rcCompactSpan& s = spans[index];
            s.y = static_cast<unsigned short>(spanTop);
            s.reg = 0;
            s.con = 0;
            s.h = kSpanHeight;
            for (int dir = 0; dir < 4; ++dir) {
                const bool joined = Inner(x + rcGetDirOffsetX(dir), y + rcGetDirOffsetY(dir), w, h);
                rcSetCon(s, dir, joined ? link : RC_NOT_CONNECTED);
            }
            areas[index++] = area;
        }

    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = cfg.walkableHeight;
    chf.walkableClimb = cfg.walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, cfg.bmin);
    rcVcopy(chf.bmax, cfg.bmax);
    chf.bmax[1] += cfg.walkableHeight * cfg.ch;
    chf.cs = cfg.cs;
    chf.ch = cfg.ch;
    chf.cells = cells;
    chf.spans = spans;
    chf.areas = areas;
    return true;
}

}  // namespace engine
