/*
 * Drives buttons, lists and grids through simulated pointer input and checks who gets a press.
 * Show builds a screen and a listener for touches that no widget takes; clicks and touches go into
 * one log, so a single string shows both what happened and in which order. Input uses canvas
 * pixels with y pointing down, while object positions have y pointing up.
 */
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "support/game_test.h"

using namespace engine;

namespace {

constexpr Vec2 kCentre{360, 640};

class Widgets : public GameTest {
protected:
    void Show(const std::string& elements) {
        LoadObjects("<object name='Screen' sort='ui'><Canvas/>" + elements +
                    "</object><object name='Listener'><Row/></object>");
        // Listening needs a component as its owner; the Row serves only as that.
        Input::Listen(
            Get<Component>("Listener"), [this](Vec2) { log += "start "; }, [this](Vec2) { log += "up "; });
    }

    void LogClicks(const std::string& button) {
        // The name is captured by value, because the handler outlives this call.
        Get<Button>(button).onClick.Add([this, button] { log += button + " "; });
    }

    void Click(Vec2 point) {
        Press(point);
        Release();
    }

    // Ten buttons, 100 high, in a view 300 high at the centre of the screen.
    void ShowList() {
        Show(R"(<use template='list' size='400 300' spacing='0' padding='0'>
                  <repeat var='i' count='10'><object name='Entry{i}' size='400 100'><Button/></object></repeat>
                </use>)");
        for (int entry = 0; entry < 10; ++entry) LogClicks("Entry" + std::to_string(entry));
    }

    float Scrolled() { return Find("Content").localPosition().y; }

    std::string log;
};

TEST_F(Widgets, OnlyAPressThatNoWidgetTakesIsTheFinger) {
    Show("<object name='Key' size='100'><Button/></object><object pos='0 300' size='100'><Blocker/></object>");
    LogClicks("Key");

    Press({90, 190});
    Move({180, 100});
    Release();
    EXPECT_EQ(log, "start up ");

    Move({50, 50});
    Click(kCentre);
    Press({360, 340});
    EXPECT_TRUE(Input::pointerWentDown());
    Release();
    EXPECT_EQ(log, "start up Key ");
    // The finger stays where the last free touch left it: (180 - 360) / 90 = -2 and (640 - 100) /
    // 90 = 6. Presses taken by a widget move the pointer only.
    EXPECT_EQ(Input::finger(), Vec2(-2, 6));
    EXPECT_EQ(Input::pointer(), CanvasToWorld({360, 340}));
}

TEST_F(Widgets, TheFrontMostWidgetTakesThePress) {
    Show(R"(<object name='Popup' size='200' sort='popup'><Button/></object>
            <object name='Early' size='200'><Button/></object>
            <object name='Late' size='200'><Button/></object>)");
    for (const char* name : {"Popup", "Early", "Late"}) LogClicks(name);
    // Popup wins by its sorting layer although it comes first in the document; within one layer
    // the later object is in front. Hiding the winner uncovers the next.
    for (const char* name : {"Popup", "Late", "Early"}) {
        Click(kCentre);
        Find(name).Hide();
    }
    EXPECT_EQ(log, "Popup Late Early ");
}

TEST_F(Widgets, AnInterruptedPressDoesNotClick) {
    Show("<object name='Key' size='100'><Button/></object><use template='popup'/>");
    LogClicks("Key");
    // The popup has to be last: it stays open and would cover the key in the cases after it.
    const std::function<void()> interruptions[] = {
        [&] {
            Move({600, 640});
        },
        [&] { Background(5); },
        [&] {
            Find("Key").Hide();
            Find("Key").Show();
        },
        [&] { Find("Popup").Show(); },
    };
    for (const auto& interrupt : interruptions) {
        Press(kCentre);
        interrupt();
        Release();
    }
    EXPECT_EQ(log, "");
}

TEST_F(Widgets, ActingOnThePressStartsATouchThatOutlivesTheButton) {
    Show("<object name='Ready' size='fill'><Button onClick='Ready:Hide' actOnPress='true'/></object>");
    LogClicks("Ready");
    Press(kCentre);
    // The button hides itself on the press, so the same press goes on as a free touch and must end
    // with exactly one up.
    EXPECT_EQ(log, "Ready start ");
    Background(5);
    Release();
    EXPECT_EQ(log, "Ready start up ");
}

TEST_F(Widgets, ADoubleClickWithinOneFrameIsSpreadOverFrames) {
    Show("<object name='Key' size='100'><Button/></object>");
    LogClicks("Key");
    using Type = platform::InputEvent::Type;
    // The four events arrive before a single frame has run. They are taken one per frame, so each
    // click needs two steps.
    for (Type type : {Type::PointerDown, Type::PointerUp, Type::PointerDown, Type::PointerUp})
        Send({type, kCentre.x, kCentre.y});
    Step(2);
    EXPECT_EQ(log, "Key ");
    Step(2);
    EXPECT_EQ(log, "Key Key ");
}

TEST_F(Widgets, AClickRunsTheListThatItBeganWith) {
    Show(
        "<object name='Key' size='100'><Button/></object><object name='Other' pos='0 300' "
        "size='100'><Button/></object>");
    // The handler replaces the list that is just running; the rest of the old list must still run.
    // Both buttons then share one list, which is why a handler added to Other later answers a tap
    // on Key.
    Get<Button>("Key").onClick.Add([&] { Get<Button>("Key").onClick = Get<Button>("Other").onClick; });
    LogClicks("Key");
    Tap("Key");
    LogClicks("Other");
    Tap("Key");
    EXPECT_EQ(log, "Key Other ");
}

TEST_F(Widgets, APressedButtonShrinksAndComesBackToTheScaleThatTheGameGaveIt) {
    Show("<object name='Key' size='100' scale='2'><Button/></object>");
    Press(kCentre);
    Step(5);
    EXPECT_LT(Find("Key").localScale().x, 2);
    // The game changes the scale during the press, so the release must lead back to 0.5 and not to
    // the 2 from before.
    Find("Key").SetLocalScale(Vec3(0.5f));
    Release();
    Move({0, 0});
    Step(10);
    EXPECT_EQ(Find("Key").localScale(), Vec3(0.5f));
}

TEST_F(Widgets, ADragScrollsTheListInsteadOfClickingAndCoastsToItsEnd) {
    ShowList();
    Press(kCentre);
    // Five pixels are too few for a drag, so this still clicks. The view begins at y = 490, so the
    // finger is 145 below its top, on Entry1.
    Move(kCentre - Vec2(0, 5));
    Release();
    // This is 350 below the top of the view, where Entry3 would lie; the view is only 300 high, so
    // the press passes to the game.
    Click({360, 840});  // where a clipped entry lies
    EXPECT_EQ(log, "Entry1 start up ");

    // Scrolling and coasting must not depend on the game clock.
    Time::scale = 0;
    Press(kCentre);
    Move(kCentre - Vec2(0, 100));
    Move(kCentre - Vec2(0, 200));
    EXPECT_NEAR(Scrolled(), 200, 0.1);
    Release();
    Wait(3);
    // Ten entries make 1000, less the view of 300. At the centre the click then falls on 700 + 150
    // = 850, which is Entry8.
    EXPECT_EQ(Scrolled(), 700);
    Click(kCentre);
    EXPECT_EQ(log, "Entry1 start up Entry8 ");
}

TEST_F(Widgets, TheWheelScrollsOverAButtonAndTheGameCanTakeTheListOver) {
    ShowList();
    Move(kCentre);
    Wheel(-2);
    Step(5);
    EXPECT_GT(Scrolled(), 50);
    // Placing the content by hand ends the wheel's glide; otherwise it would drift away from 30.
    Find("Content").SetLocalPosition(0, 30);
    Wait(1);
    EXPECT_EQ(Scrolled(), 30);
    Wheel(5);
    Wait(2);
    // Five notches up would lead past the start, so the list stops at 0.
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Widgets, AGridClosesTheGapOfAHiddenChild) {
    Show(R"(<object name='Grid'><Row columns='2' spacing='10 20' padding='5' fit='true'/>
              <repeat var='name' in='A B C D'><object name='{name}' size='100 40'/></repeat>
            </object>)");
    Find("B").Hide();
    Step();
    // Two columns: 2 * 100 + 10 + 2 * 5 = 220 wide. Three visible children make two rows: 2 * 40 +
    // 20 + 2 * 5 = 110 high.
    EXPECT_EQ(Find("Grid").size(), Vec2(220, 110));
    EXPECT_EQ(Find("A").localPosition(), Vec3(-55, 30, 0));
    EXPECT_EQ(Find("C").localPosition(), Vec3(55, 30, 0));
    // D is alone in the last row, which is centred.
    EXPECT_EQ(Find("D").localPosition(), Vec3(0, -30, 0));
}

}  // namespace
