#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiEventSystem::UiEventSystem() {
    Input::Get();  // the pointer must be applied before the UI reads it
    World::Current().AddSystem(Stage::Input, this);
}

UiEventSystem::~UiEventSystem() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

namespace {

// The rectangle an image covers for touches, or none when it lets them through.
const UiRect* Cover(const Image& img) {
    if (!img.raycastTarget || img.color.a <= 0.0f) return nullptr;
    const Node& n = img.node();
    if (!CanvasGroup::EffectiveBlocksRaycasts(n) || CanvasGroup::EffectiveAlpha(n) <= 0.0f) return nullptr;
    return n.GetComponent<UiRect>();
}

bool Blocks(const Image& img, Vec2 screen) {
    const UiRect* rect = Cover(img);
    return rect && rect->ScreenRect().Contains(screen);
}

bool Within(const Node* n, const Node& root) {
    for (; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

// The topmost thing under the point decides, in drawing order (later is on top): a button, or
// an opaque image over it (a panel, a backdrop) that takes the touch. A button's own face and
// label are part of it.
Button* UiEventSystem::ButtonAt(Vec2 screen) const {
    Button* top = nullptr;
    for (Component* c : World::Current().FindComponents<Component>()) {
        if (auto* b = dynamic_cast<Button*>(c)) {
            auto* rect = b->node().GetComponent<UiRect>();
            if (rect && b->CanBePressed() && rect->ScreenRect().Contains(screen)) top = b;
        } else if (auto* img = dynamic_cast<Image*>(c); img && top && !Within(&img->node(), top->node()) &&
                                                          Blocks(*img, screen)) {
            top = nullptr;
        }
    }
    return top;
}

bool UiEventSystem::IsOverUi(Vec2 screen) const {
    for (Image* img : World::Current().FindComponents<Image>())
        if (Blocks(*img, screen)) return true;
    return false;
}

std::vector<Rect> UiEventSystem::CoverRects() const {
    std::vector<Rect> out;
    for (Image* img : World::Current().FindComponents<Image>())
        if (const UiRect* rect = Cover(*img)) out.push_back(rect->ScreenRect());
    return out;
}

void UiEventSystem::Step(float) {
    const Pointer& p = Input::Get().Primary();
    if (p.down) {
        overUi = IsOverUi(p.position);
        if (Button* b = ButtonAt(p.position)) {
            pressedButton = b;
            b->PointerDown();
        }
    }
    if (p.released) {
        if (Button* b = pressedButton.Get()) {
            auto* rect = b->node().GetComponent<UiRect>();
            b->PointerUp(rect && rect->ScreenRect().Contains(p.position));
        }
        pressedButton = nullptr;
    }
    if (!p.held && !p.released) overUi = false;
}

}  // namespace engine
