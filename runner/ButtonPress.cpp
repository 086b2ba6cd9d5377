#include "runner/ButtonPress.h"

#include <string>
#include <vector>

#include "runner/Replay.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace runner {

namespace {

// "Name" or a path of names up the tree, "Row/Button": for buttons whose own names repeat.
bool NamedBy(const engine::Node& node, const std::string& path) {
    std::vector<std::string> names;
    for (size_t begin = 0;;) {
        size_t slash = path.find('/', begin);
        names.push_back(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    const engine::Node* n = &node;
    for (auto it = names.rbegin(); it != names.rend(); ++it, n = n->Parent())
        if (!n || n->name != *it) return false;
    return true;
}

}  // namespace

bool PressButton(const std::string& name) {
    engine::Button* button = nullptr;
    for (auto* b : engine::World::Current().FindComponents<engine::Button>())
        if (NamedBy(b->node(), name) && b->CanBePressed()) button = b;
    if (!button) return false;
    if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->Press(name);
    button->Tap();
    return true;
}

}  // namespace runner
