// A script's or replay's press by name: the last pressable button the name (or path of names up
// the tree) fits, looked for in the persistent scene and then the loaded ones.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runner/ButtonPress.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace {

using engine::Button;
using engine::Node;

class ButtonPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Menu", [this](engine::Scene& s) {
            Node* panel = s.CreateRoot("Panel");
            Add(panel->CreateChild("Row1")->CreateChild("Button"), "row 1");
            Add(panel->CreateChild("Row2")->CreateChild("Button"), "row 2");
            Add(s.CreateRoot("Start"), "menu start");
            Node* twice = s.CreateRoot("Twice");
            Add(twice, "twice, first");
            Add(twice, "twice, second");
            Node* hidden = s.CreateRoot("Hidden");
            Add(hidden->CreateChild("Start"), "hidden start");
            hidden->SetActive(false);
            Add(s.CreateRoot("Locked"), "locked")->interactable = false;
            Add(s.CreateRoot("Shared"), "shared, menu");
        });
        Add(world.PersistentScene().CreateRoot("Shared"), "shared, persistent");
        Add(world.PersistentScene().CreateRoot("Back"), "back");
        world.LoadScene("Menu");
        world.Step(1.0f / 60);
    }

    Button* Add(Node* node, const std::string& label) {
        auto* b = node->AddComponent<Button>();
        b->Click.Subscribe(static_cast<const void*>(this), label, [this, label] { clicked = label; });
        return b;
    }

    engine::World world;
    std::string clicked;
};

TEST_F(ButtonPressTest, PressesTheLastPressableButtonTheNameFits) {
    struct Case { const char* name; const char* clicked; };
    const Case cases[] = {
        {"Start", "menu start"},        // the hidden one is inactive
        {"Row1/Button", "row 1"},
        {"Panel/Row2/Button", "row 2"},
        {"Button", "row 2"},            // two fit: the last
        {"Twice", "twice, second"},     // two on one node: the last
        {"Shared", "shared, menu"},     // persistent scene first, then the loaded one
        {"Back", "back"},
        {"Row3/Button", ""},
        {"Hidden/Start", ""},
        {"Locked", ""},
        {"Nothing", ""},
    };
    for (const Case& c : cases) {
        clicked.clear();
        EXPECT_EQ(runner::PressButton(c.name), *c.clicked != '\0') << c.name;
        EXPECT_EQ(clicked, c.clicked) << c.name;
    }
}

}  // namespace
