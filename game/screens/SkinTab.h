#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Vantor {

// A panel of the skin shop, shown while its tab is open.
class SkinTab : public engine::Component {
public:
    void Open();
    void Close();

protected:
    virtual void CustomOpen() {}
    virtual void CustomClose() {}
};

// The shop's tabs: one open at a time, the default one again each time the shop shows.
class SkinTabGroup : public engine::Component {
public:
    struct TabDefinition {
        std::string Name;
        engine::Button* Button = nullptr;
        SkinTab* TabPanel = nullptr;
    };

    std::string DefaultTab;
    std::vector<TabDefinition> tabs;

    void OnEnable() override;
    void OpenTab(const std::string& tabName);
    // The name of the open tab, empty when none is.
    std::string OpenTabName() const;
};

}  // namespace Vantor
