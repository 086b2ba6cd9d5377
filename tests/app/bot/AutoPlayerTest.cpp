// The bot in-process: it changes the game only through its hands. Hands that reach nothing
// leave the level untouched however hard the bot tries; a player's hands win it.
#include <memory>
#include <string>

#include "bot/BotHands.h"
#include "runner/ButtonPress.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyController.h"
#include "game/run/VantorGame.h"
#include "tests/support/GameTestSupport.h"
#include "bot/AutoPlayer.h"

namespace {

// Counts what the bot asks for and passes none of it on.
class DeadHands : public bot::BotControls {
public:
    int touches = 0;
    void Down(engine::Vec2) override { ++touches; }
    void Move(engine::Vec2) override { ++touches; }
    void Up(engine::Vec2) override { ++touches; }
    bool Press(const std::string&) override { return false; }
};

TEST(AutoPlayerTest, ChangesTheGameOnlyThroughItsHands) {
    struct Case {
        const char* name;
        bool real;
    } cases[] = {{"hands that reach nothing", false}, {"a player's hands", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowtest::TempDir dir;
        // Past the consent screen, on the first level, which starts without the menu.
        flowtest::WritePrefs(dir.Path(), {{"consent_agree", 1}, {"Level", 0}});
        bot::BotHands real(runner::PressButton);
        DeadHands dead;
        bot::BotControls& hands = c.real ? static_cast<bot::BotControls&>(real) : dead;
        bot::AutoPlayer::Config config;
        config.levels = 1;
        bot::AutoPlayer player(config);
        flowtest::GameDriver game(std::filesystem::path(VANTOR_SOURCE_DIR) / "assets", dir.Path());
        for (int frame = 0; frame < 60 * 40 && !player.Done(); ++frame) {
            player.Frame(hands);
            game.Frame();
        }
        if (c.real) {
            ASSERT_TRUE(player.Done());
            EXPECT_FALSE(player.GaveUp()) << player.Why();
            ASSERT_EQ(player.Records().size(), 1u);
            EXPECT_TRUE(player.Records()[0].won);
            EXPECT_EQ(flowtest::Json::parse(flowtest::ReadText(dir / "prefs.json"))["Level"], 1) << "Collect was pressed";
        } else {
            EXPECT_GT(dead.touches, 0) << "the bot tried";
            EXPECT_FALSE(player.Done());
            Vantor::VantorGame* level = Vantor::VantorGame::Instance;
            ASSERT_NE(level, nullptr);
            engine::Vec3 at = level->vantor->node().Position();
            EXPECT_FLOAT_EQ(at.x, 0.0f);
            EXPECT_FLOAT_EQ(at.z, -15.0f);
            EXPECT_EQ(level->levelResult.KilledEnemies, 0);
        }
    }
}

// A run with --bot and no time limit ends by itself: a screen the bot cannot leave (here the
// consent screen, with hands that press nothing) makes it give up after a minute.
TEST(AutoPlayerTest, GivesUpOnAScreenItCannotLeave) {
    flowtest::TempDir dir;
    DeadHands dead;
    bot::AutoPlayer player({});
    flowtest::GameDriver game(std::filesystem::path(VANTOR_SOURCE_DIR) / "assets", dir.Path());
    for (int frame = 0; frame < 60 * 70 && !player.Done(); ++frame) {
        player.Frame(dead);
        game.Frame();
    }
    ASSERT_TRUE(player.Done());
    EXPECT_TRUE(player.GaveUp());
    EXPECT_NE(player.Why().find("a minute outside a level"), std::string::npos) << player.Why();
}

}  // namespace
