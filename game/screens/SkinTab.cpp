/*
 * Switches the shop's panels by tab name, closing those that do not match, so an unknown name
 * leaves none open.
 */
#include "game/screens/SkinTab.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace Vantor {

void SkinTab::Open() {
    node().SetActive(true);
    // The hook runs after activation, so it finds the panel's own node switched on.
    CustomOpen();
}

void SkinTab::Close() {
    node().SetActive(false);
    CustomClose();
}

void SkinTabGroup::OnEnable() { OpenTab(DefaultTab); }

void SkinTabGroup::OpenTab(const std::string& tabName) {
    for (TabDefinition& tab : tabs) {
        bool open = tab.Name == tabName;
        // The open tab's button is disabled, so pressing it cannot open the same panel again.
        if (tab.Button) tab.Button->interactable = !open;
        if (!tab.TabPanel) continue;
        if (open)
            tab.TabPanel->Open();
        else
            tab.TabPanel->Close();
    }
}

std::string SkinTabGroup::OpenTabName() const {
    for (const TabDefinition& tab : tabs)
        if (tab.TabPanel && tab.TabPanel->node().ActiveSelf()) return tab.Name;
    return {};
}

}  // namespace Vantor
