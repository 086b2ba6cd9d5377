/*
 * Draws the rest of a walk as a line with a tip at its end. Show takes the planned corners and
 * places the tip; LateUpdate then searches again from the node's position to the stored end and
 * redraws only the line. Clear, or a failed search, ends this until the next Show.
 */
#include "game/characters/VantorArrow.h"

#include "engine/core/Node.h"
#include "engine/nav/Navigation.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/ArrowTip.h"

namespace Vantor {

using engine::Vec3;

void VantorArrow::Awake() {
    if (!lineRenderer) {
        engine::Node* line = node().FindDeep(lineName);
        if (!line) line = node().CreateChild(lineName);
        lineRenderer = line->GetComponent<engine::LineRenderer>();
        if (!lineRenderer) lineRenderer = line->AddComponent<engine::LineRenderer>();
    }
    if (!tip) {
        if (engine::Node* t = node().FindDeep(tipName)) tip = t->GetComponent<ArrowTip>();
    }
    path.clear();
    if (tip) tip->Hide();
    Clear();
}

void VantorArrow::Clear() {
    lastSearch.shown = false;
    if (lineRenderer) lineRenderer->points.clear();
    showingPath = false;
    if (tip) tip->Hide();
}

void VantorArrow::Show(const std::vector<Vec3>& corners) {
    Clear();
    if (corners.size() < 2) return;
    Vec3 last = corners.back();
    Vec3 beforeLast = corners[corners.size() - 2];
    // The tip points along the last segment: corners (0,0,0), (3,0,0), (3,0,4) give direction
    // (0,0,4).
    if (tip) tip->Show(AtHeight(last), last - beforeLast);
    ShowPath(corners);
}

void VantorArrow::ShowPath(const std::vector<Vec3>& corners) {
    lastSearch.shown = false;
    showingPath = true;
    if (lineRenderer) {
        lineRenderer->points.clear();
        for (Vec3 c : corners) lineRenderer->points.push_back(AtHeight(c));
    }
    if (!corners.empty()) pathDstPos = corners.back();
}

// After the walk's step of this frame, so the line starts where the Vantor now stands.
void VantorArrow::LateUpdate() {
    if (!showingPath) return;
    auto& navigation = engine::Navigation::Get();
    const Search now{node().Position(), pathDstPos, navigation.MeshRevision(), true};
    // The mesh revision is compared too, so a changed mesh brings a new search even while the node
    // stands still.
    if (lastSearch.shown && now.from == lastSearch.from && now.to == lastSearch.to && now.mesh == lastSearch.mesh)
        return;  // standing still: the line already shows what the search would find
    if (navigation.FindPath(now.from, now.to, path)) {
        ShowPath(path);
        // Must follow ShowPath, which resets lastSearch.shown; stored earlier, it would be lost
        // and the search would run every frame.
        lastSearch = now;
    } else {
        Clear();
    }
}

}  // namespace Vantor
