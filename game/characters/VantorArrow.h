#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

namespace Vantor {

class ArrowTip;

// Draws the rest of the Vantor's walk on the floor: a line from where it stands to the
// destination, redrawn every frame so it shortens as the Vantor advances, and the arrow head.
class VantorArrow : public engine::Component {
public:
    float height = 0.05f;
    engine::LineRenderer* lineRenderer = nullptr;
    ArrowTip* tip = nullptr;
    // Child names the template points the two at (used when the pointers are not set).
    std::string lineName = "PathLine";
    std::string tipName = "ArrowTip";

    void Awake() override;
    void LateUpdate() override;

    // A new walk: line and tip. A path of fewer than 2 corners shows nothing.
    void Show(const std::vector<engine::Vec3>& corners);
    // The line only; remembers the destination.
    void ShowPath(const std::vector<engine::Vec3>& corners);
    void Clear();

    bool ShowingPath() const { return showingPath; }
    engine::Vec3 PathDstPos() const { return pathDstPos; }

private:
    engine::Vec3 AtHeight(engine::Vec3 p) const { return {p.x, height, p.z}; }

    std::vector<engine::Vec3> path;
    engine::Vec3 pathDstPos{};
    bool showingPath = false;
    // The last search LateUpdate made and showed: while the Vantor stands where it stood, toward
    // the same destination on the same mesh, that search would find the same path again.
    struct Search {
        engine::Vec3 from, to;
        unsigned mesh = 0;
        bool shown = false;
    } lastSearch;
};

}  // namespace Vantor
