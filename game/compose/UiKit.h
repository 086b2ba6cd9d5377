#pragma once
// The look shared by the code-built screens: palette and the few node shapes every screen uses.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/UiFactory.h"

namespace Vantor::UiKit {

inline const engine::Color kInk{0.08f, 0.09f, 0.13f, 1};
inline const engine::Color kPanel{0.12f, 0.14f, 0.2f, 0.92f};
inline const engine::Color kAccent{0.98f, 0.71f, 0.2f, 1};
inline const engine::Color kGo{0.22f, 0.74f, 0.45f, 1};
inline const engine::Color kMuted{0.35f, 0.38f, 0.48f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kSoft{0.78f, 0.81f, 0.88f, 1};
inline const engine::Color kLink{0.55f, 0.8f, 1.0f, 1};
inline const engine::Color kGem{0.4f, 0.85f, 1, 1};

// A full-screen backdrop: square corners, or the screen's corners show through.
inline engine::Image* Backdrop(engine::Node* node, engine::Color color) {
    engine::Image* img = UiFactory::Box(node, color);
    img->shape = engine::ImageShape::Rect;
    return img;
}

inline engine::Label* Plain(engine::Label* label) {
    label->bold = false;
    return label;
}

// A screen root: full screen, with its own canvas group.
inline engine::Node* ScreenRoot(engine::Node* parent, const std::string& name) {
    engine::Node* n = UiFactory::FullScreen(parent, name);
    n->AddComponent<engine::CanvasGroup>();
    return n;
}

}  // namespace Vantor::UiKit
