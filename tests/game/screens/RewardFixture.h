#pragma once
// The whole game in-process with a scripted video back end, for the screens of a level's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/run/VantorGame.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"
#include "game/services/AdManager.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ScriptedAds.h"

namespace rewardtest {

using namespace flowtest;
using vantor::test::ScriptedAds;
using Vantor::VantorGame;

constexpr double kDt = GameDriver::kDt;

class RewardFixture : public ::testing::Test {
protected:
    TempDir dir;
    fs::path data = dir / "data";
    std::unique_ptr<GameDriver> g;
    ScriptedAds* ads = nullptr;
    std::vector<std::pair<int, std::string>> payments;  // every gem change, with its place

    void TearDown() override { g.reset(); }

    // Starts the profile's level (through Play when the menu waits) with videos ready or not.
    void Start(Json prefs, bool videoReady = true) {
        prefs["consent_agree"] = 1;
        WritePrefs(data, prefs);
        g = std::make_unique<GameDriver>(RealAssets(), data);
        ASSERT_TRUE(g->RunUntil([&] { return VantorGame::Instance || g->CanPress("StartButton"); }, 3));
        ads = ScriptedAds::Install(g->World());
        ads->ready = videoReady;
        Vantor::VantorEvents::Instance->MoneyChanged.Subscribe(
            this, "payments", [this](int amount, int, std::string place) { payments.emplace_back(amount, place); });
        if (!VantorGame::Instance) {
            ASSERT_TRUE(g->Press("StartButton"));
        }
        ASSERT_NE(VantorGame::Instance, nullptr);
    }

    VantorGame& Game() { return *VantorGame::Instance; }
    Vantor::WinScreen& Win() { return *Game().Ui()->winScreen; }
    Vantor::Player& Profile() { return *Vantor::Player::Instance; }

    void KillAll() {
        auto guards = Game().Enemies();
        for (Vantor::EnemyController* e : guards) e->Die();
    }
    // Wins the level and waits for the win screen's buttons.
    void WinLevel() {
        KillAll();
        ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("CollectButton"); }, 6));
    }
    // Presses and lets the scripted video answer.
    void PressAndWatch(const std::string& button) {
        ASSERT_TRUE(g->Press(button)) << button;
        ASSERT_TRUE(g->RunUntil([&] { return !ads->Waiting(); }, 1));
    }
    // Goes null once the game scene is loaded again and takes this attempt with it.
    engine::Ref<VantorGame> Attempt() { return engine::Ref<VantorGame>(&Game()); }
    static bool Active(const engine::Node* n) { return n && n->ActiveInHierarchy(); }
    std::string Text(const engine::Label* label) const { return label ? label->text : "<none>"; }
};

}  // namespace rewardtest
