// The window's events as the game sees them: one pointer from mouse or first finger, and the
// app's background and quit states.
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowClock.h"
#include "app/WindowEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using engine::Vec2;

// Feeds hand-made SDL events to WindowEvents and checks what comes out. Pointer and key events go
// through Handle() into the shared engine::Input, where they show only after a world step, so
// tests call Frame() before reading them. Background, quit, redraw and the two callbacks are read
// straight from WindowEvents, with no step between. The last test stands apart and checks the
// limits on a frame's measured time.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the type decides which member may be filled. A motion carries no
    // single button, and `button` is dropped for it.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the pixels of a mouse
// event.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL sends further key-down events with `repeat` set while a key stays down; this flag is all
// that tells them from a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class WindowEventsTest : public ::testing::Test {
protected:
    // Applies what was queued, as the frame's input stage does.
    const engine::Pointer& Frame() {
        // Events handled since the last call take effect together in this one step. `released`
        // lasts for a single step, so a test must check it on the Frame() that follows the event.
        world.Step(1.0f / 60);
        return engine::Input::Get().Primary();
    }
    engine::World world;
    app::WindowEvents events;
};

TEST_F(WindowEventsTest, MouseDrivesThePointer) {
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    const engine::Pointer& p = Frame();
    EXPECT_TRUE(p.down);
    EXPECT_EQ(p.position, (Vec2{100, 200}));
    events.Handle(Mouse(SDL_MOUSEMOTION, 120, 260));
    EXPECT_TRUE(Frame().held);
    EXPECT_EQ(engine::Input::Get().Primary().position, (Vec2{120, 260}));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 270));
    EXPECT_TRUE(Frame().released);
    EXPECT_FALSE(engine::Input::Get().Primary().held);
}

TEST_F(WindowEventsTest, MouseEventsThatAreNotAPressAreIgnored) {
    events.Handle(Mouse(SDL_MOUSEMOTION, 50, 50));  // hovering
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT));
    // SDL can send a mouse event alongside each touch, marked with this id. Taking it as well
    // would count one finger twice.
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made up from a touch
    const engine::Pointer& p = Frame();
    EXPECT_FALSE(p.down);
    EXPECT_FALSE(p.held);
}

TEST_F(WindowEventsTest, FirstFingerSteersInLogicalPixels) {
    events.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    const engine::Pointer& p = Frame();
    EXPECT_TRUE(p.down);
    // The logical screen is 540 x 960 here: 0.25 * 540 = 135 and 0.5 * 960 = 480.
    EXPECT_EQ(p.position, (Vec2{135, 480}));
    events.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    events.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    // Finger 8 goes through a whole press, move and lift while 7 stays down. Only the id tells
    // them apart, so a handler that ignored it would end the press here.
    events.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_TRUE(Frame().held) << "the second finger neither moves nor lifts the pointer";
    EXPECT_EQ(engine::Input::Get().Primary().position, (Vec2{135, 480}));
    events.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(engine::Input::Get().Primary().position, (Vec2{270, 240}));
    events.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(Frame().released);
}

TEST_F(WindowEventsTest, LosingFocusDropsAHeldPointerAndSendsTheAppToTheBackground) {
    events.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Frame();
    // No finger-up has come yet, so the release seen below is made by the focus loss itself.
    // Without it the pointer would stay held while the app is away.
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(events.Background());
    EXPECT_TRUE(Frame().released);
    EXPECT_FALSE(engine::Input::Get().Primary().held);
    events.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));  // the lift that follows changes nothing
    EXPECT_FALSE(Frame().released);
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(events.Background());
}

TEST_F(WindowEventsTest, UnderAVideoPressesGoToItAndNotToTheGame) {
    std::vector<Vec2> taps;
    // Receives the position of each press made while covered, in the same logical pixels as the
    // pointer.
    events.coverTap = [&](Vec2 p) { taps.push_back(p); };
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Frame();
    events.SetCovered(true);
    EXPECT_TRUE(Frame().released) << "the press held when the video came is let go";
    // This lift belongs to the press from before the video. It must neither reach the game as a
    // second release nor count as a tap.
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 40));
    events.Handle(Mouse(SDL_MOUSEMOTION, 510, 45));
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 510, 45));
    events.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    events.Handle(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    const engine::Pointer& p = Frame();
    EXPECT_FALSE(p.down || p.held || p.released);
    // Only the two presses are taps; moves and lifts add none. The finger's 0.5, 0.5 becomes 270,
    // 480.
    EXPECT_EQ(taps, (std::vector<Vec2>{{500, 40}, {270, 480}}));
    events.SetCovered(false);
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 30, 30));
    EXPECT_TRUE(Frame().down) << "the game has the pointer back";
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(WindowEventsTest, BackgroundFollowsTheWindowAndTheApp) {
    // The rows run in order on one WindowEvents, each starting from the state the row before left.
    // That matters at the end: after the focus loss, a restore alone must not bring the app back,
    // so lost focus has to be remembered apart from being minimised or hidden.
    struct Step {
        const char* what;
        SDL_Event event;
        bool background;
    } steps[] = {
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), true},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), false},
        {"hidden", Window(SDL_WINDOWEVENT_HIDDEN), true},
        {"shown", Window(SDL_WINDOWEVENT_SHOWN), false},
        {"app to the background", Plain(SDL_APP_DIDENTERBACKGROUND), true},
        {"app back", Plain(SDL_APP_DIDENTERFOREGROUND), false},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"restored, still without focus", Window(SDL_WINDOWEVENT_RESTORED), true},
        {"focus back", Window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
    };
    for (const Step& s : steps) {
        events.Handle(s.event);
        EXPECT_EQ(events.Background(), s.background) << s.what;
    }
    EXPECT_FALSE(events.QuitRequested());
}

TEST_F(WindowEventsTest, ClosingAsksToQuit) {
    // A new object for each event, or the quit flag set by the first would let the second pass
    // unproved.
    for (SDL_Event e : {Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT)}) {
        app::WindowEvents fresh;
        fresh.Handle(e);
        EXPECT_TRUE(fresh.QuitRequested());
    }
}

TEST_F(WindowEventsTest, GameKeysReachTheInputLayerAndF11AsksForFullScreen) {
    int toggles = 0;
    events.toggleFullScreen = [&] { ++toggles; };
    // Refers to the live keyboard state, so the same name shows new values after each Frame().
    const engine::Keyboard& keys = engine::Input::Get().Keys();
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_s));
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_q));  // not one of the game's
    Frame();
    EXPECT_TRUE(keys.Pressed(engine::Key::S));
    // The repeat and the key-up fall into the same step: were the repeat counted, Pressed would be
    // true again beside Released.
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_s, true));
    events.Handle(KeyEvent(SDL_KEYUP, SDLK_s));
    Frame();
    EXPECT_FALSE(keys.Pressed(engine::Key::S)) << "a held key's repeats are no new press";
    EXPECT_TRUE(keys.Released(engine::Key::S));
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));  // a phone's back button
    Frame();
    EXPECT_TRUE(keys.Pressed(engine::Key::Escape));
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11, true));
    // Checked without a Frame(): the callback runs inside Handle(). Two key-downs give one toggle,
    // as the second is a repeat, so holding F11 does not flip the window back and forth.
    EXPECT_EQ(toggles, 1);
}

TEST_F(WindowEventsTest, KeysAreDroppedUnderAVideoAndReleasedWhenFocusGoes) {
    const engine::Keyboard& keys = engine::Input::Get().Keys();
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_s));
    Frame();
    // No key-up is sent for S; the release must come from the focus loss, or the key would stay
    // held.
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_TRUE(keys.Released(engine::Key::S));
    EXPECT_FALSE(keys.Held(engine::Key::S));
    // Focus returns first, so that the video alone can be the reason Escape is dropped.
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    events.SetCovered(true);
    events.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_FALSE(keys.Pressed(engine::Key::Escape));
}

TEST_F(WindowEventsTest, WindowShownOrUncoveredAsksForOneRedraw) {
    EXPECT_FALSE(events.TakeExposed());
    events.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.Handle(Window(SDL_WINDOWEVENT_HIDDEN));
    events.Handle(Window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_TRUE(events.Background()) << "not focused yet: still paused";
    EXPECT_TRUE(events.TakeExposed());
    // Taking the flag clears it, so one exposure leads to one redraw until another event sets it
    // again.
    EXPECT_FALSE(events.TakeExposed());
    events.Handle(Window(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(events.TakeExposed());
}

// Clamp() keeps a measured time within 0 and 1/30 of a second. A stall of 0.25 or 5 seconds both
// give 1/30, 0.016 passes unchanged, and a clock that went back by 1 gives 0, so time never runs
// backwards.
TEST(WindowClockTest, FrameTimeIsClampedSoAStallNeverJumps) {
    struct Case {
        double measured;
        float expected;
    } cases[] = {{0.016, 0.016f}, {1.0 / 30, 1.0f / 30}, {0.25, 1.0f / 30}, {5.0, 1.0f / 30}, {0.0, 0.0f}, {-1.0, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(app::WindowClock::Clamp(c.measured), c.expected) << c.measured;
}

}  // namespace
