#include "runner/ButtonPress.h"

#include <string>
#include <vector>

#include "runner/Replay.h"
#include "engine/core/Scene.h"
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

// The last pressable button named by `path` in `node`'s active subtree, in the order
// World::FindComponents lists them; a node is asked for its buttons only when its own name is
// the path's last one, so a press does not look into every component of the game.
void FindPressable(const engine::Node& node, const std::string& path, const std::string& ownName,
                   std::vector<engine::Button*>& buttons, engine::Button*& found) {
    if (!node.ActiveInHierarchy()) return;
    if (node.name == ownName) {
        buttons.clear();
        node.GetComponents(buttons);
        for (auto* b : buttons)
            if (NamedBy(node, path) && b->CanBePressed()) found = b;
    }
    for (const auto& child : node.Children()) FindPressable(*child, path, ownName, buttons, found);
}

}  // namespace

bool PressButton(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string ownName = slash == std::string::npos ? name : name.substr(slash + 1);
    engine::Button* button = nullptr;
    std::vector<engine::Button*> buttons;
    engine::World& world = engine::World::Current();
    std::vector<engine::Scene*> scenes{&world.PersistentScene()};
    for (engine::Scene* s : world.LoadedScenes()) scenes.push_back(s);
    for (const engine::Scene* scene : scenes)
        for (const auto& root : scene->Roots()) FindPressable(*root, name, ownName, buttons, button);
    if (!button) return false;
    PressButton(*button, name);
    return true;
}

void PressButton(engine::Button& button, const std::string& name) {
    if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->Press(name);
    button.Tap();
}

}  // namespace runner
