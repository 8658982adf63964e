/*
 * Drives the debug console and its small widgets through a simulated device, with typed text, key
 * presses, taps and pans, then reads the log, the input line or widget state. The console fixture
 * logs a line, initialises the console with one custom command and shows it, so its tests start
 * with an open console. That command records its arguments in a list, which lets a test see
 * exactly what a typed line or a tapped grid cell passed on. The widget tests need no console and
 * put a single control on a fresh stage.
 */
#include "rig/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/System.h"
#include "zqf/AppBase.h"
#include "zqf/console/ConsolePanel.h"
#include "zqf/console/TouchConsole.h"
#include "zqf/ui/SimpleEvent.h"
#include "zqf/ui/SimpleLog.h"
#include "zqf/ui/SimplePushbutton.h"
#include "zqf/ui/SimpleScrollbar.h"
#include "zqf/ui/SimpleStaticText.h"
#include "zqf/ui/SimpleTextField.h"

#include <gmock/gmock.h>
#include <ranges>

namespace {

using namespace zqf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class DebugConsole : public testing::Test {
protected:
    DebugConsole() {
        // Logged before init on purpose: the first test expects this line to be kept until there
        // is a console to show it.
        Console::info("before");
        // Joining with "+" keeps the word boundaries visible, so "coin+5" means two arguments and
        // not one containing a space.
        const auto give = closure([this](const std::vector<std::string>& words) { given.push_back(join(words, "+")); });
        Console::init(device.stage(), {{"Give", {"item [count]", "Gives an item", give, "life 2"}}});
        Console::show();
    }

    std::string input() const { return Console::Singleton->input().getInput(); }
    std::string log() const { return Console::Singleton->log().getText(); }

    // Clears what is left in the input first, so the key acts on this text alone.
    void type(const std::string& text, int key) {
        Console::Singleton->input().clear();
        device.stage().textInput(text);
        device.pressKey(key);
    }

    rig::Device device;
    std::vector<std::string> given;
};

TEST_F(DebugConsole, ShowsEarlierLinesAndHandsErrorsToTheHook) {
    std::string hooked;
    Console::ErrorHandler = closure([&](const std::exception*, const std::string& text) { hooked = text; });
    device.expectError("stray");
    reportUncaught(std::runtime_error("stray"));
    EXPECT_THAT(hooked, EndsWith("before\nUncaught error: \nCaused by: stray\n"));
}

TEST_F(DebugConsole, RunsCommandsWithTheRightNumberOfArguments) {
    device.expectError("Incorrect number of arguments");
    device.expectError("Unknown command: take");
    // The usage "item [count]" allows one or two arguments, so none and three are both refused.
    // Command names ignore case while "Life" keeps its capital, the double space adds no empty
    // argument, and a blank line runs nothing.
    for (const char* line : {"GIVE  Life", "give coin 5", "give", "give a b c", "Take", "   ", "help"})
        type(line, keys::ENTER);
    EXPECT_THAT(given, ElementsAre("Life", "coin+5"));
    EXPECT_THAT(log(), HasSubstr("> give\nIncorrect number of arguments\nSyntax: give item [count]\nGives an item\n"));
    EXPECT_THAT(log(), HasSubstr("clearconsole :\t\tClears console text\n"));
    device.screenshot("debug_console");
    type("clearconsole", keys::ENTER);
    EXPECT_EQ(log(), "");
}

TEST_F(DebugConsole, TheBuiltInCommandsDoWhatTheySay) {
    std::string clipboard;
    System::setClipboard = [&clipboard](const std::string& text) { clipboard = text; };
    for (const char* line : {"help give", "systemcapabilities", "memoryusage", "collectgarbage"})
        type(line, keys::ENTER);
    device.step();
    EXPECT_THAT(log(), HasSubstr("Syntax: give item [count]\nGives an item\n"));
    EXPECT_THAT(log(), HasSubstr("System capabilities: "));
    EXPECT_THAT(log(), testing::ContainsRegex("Memory use in bytes: [1-9][0-9]*\n"));
    EXPECT_THAT(log(), EndsWith("Garbage collected\n"));
    type("clip", keys::ENTER);
    EXPECT_EQ(clipboard, log());

    const auto target = make<Sprite>();
    target->setName("target");
    target->graphics.beginFill(0xFF0000);
    target->graphics.drawRect(0, 0, 50, 50);
    // The target goes to the back of the stage, so the console has to be hidden before a tap can
    // reach it.
    device.stage().addChildAt(target.get(), 0);
    type("clickdebug", keys::ENTER);
    Console::hide();
    device.tap(Point{25, 25});
    device.tap(Point{25, 25});
    EXPECT_THAT(log(), HasSubstr("Obj: Sprite target\n"));
    // Splitting into two parts means the text occurs once, although there were two taps: the
    // command reports one click and then stops listening.
    EXPECT_EQ(std::ranges::distance(log() | std::views::split(std::string_view("Obj: Sprite target"))), 2);

    Console::show();
    type("toggleconsole", keys::ENTER);
    EXPECT_FALSE(Console::Singleton->shown());
    // The earlier hook holds a reference to the local string, so it must be replaced before this
    // test returns.
    System::setClipboard = [](const std::string&) {};
}

TEST_F(DebugConsole, RecallsHistoryAndCompletesNames) {
    for (const char* line : {"give a", "give b", "give b"})
        type(line, keys::ENTER);
    device.stage().textInput("x");
    // The repeated "give b" is stored once, so the second UP already reaches "give a" and the
    // third stays there. Going DOWN past the newest entry brings back the unsent "x".
    const std::pair<int, const char*> browsing[] = {
        {keys::UP, "give b"}, {keys::UP, "give a"}, {keys::UP, "give a"}, {keys::DOWN, "give b"}, {keys::DOWN, "x"}};
    for (const auto& [key, shown] : browsing) {
        device.pressKey(key);
        EXPECT_EQ(input(), shown);
    }

    type("Me", keys::TAB);
    EXPECT_EQ(input(), "memoryusage ");
    // Two commands begin with "cli", so the input stays as typed and the candidates go to the log;
    // a single match is completed with a space after it.
    type("cli", keys::TAB);
    EXPECT_EQ(input(), "cli");
    EXPECT_THAT(log(), EndsWith("\nclickdebug clip\n"));
}

TEST_F(DebugConsole, TogglesByTheArmedKeyAndClosesByAnUpwardPan) {
    // The key does nothing until it is armed. Arming twice must still toggle once per press; a
    // second listener would hide the console and show it again.
    device.pressKey(keys::BACKQUOTE, '`');
    EXPECT_TRUE(Console::Singleton->shown());
    Console::setTildeTrigger();
    Console::setTildeTrigger();
    device.pressKey(keys::BACKQUOTE, '`');
    EXPECT_FALSE(Console::Singleton->shown());
    device.pressKey(keys::BACKQUOTE, '`');

    device.stage().pointerMove(100, 100);
    device.stage().pan(0, 21);
    EXPECT_EQ(Console::Singleton->input().y(), 748);
    device.stage().pan(0, -20);
    EXPECT_FALSE(Console::Singleton->shown());
}

TEST_F(DebugConsole, TheTouchGridRunsACommandAndCloses) {
    Console::hide();
    device.stage().addChild(make<AppBase>());
    TouchConsole::open();
    device.screenshot("touch_console");
    device.tap("Give");
    // A tap has no typed arguments, so the grid sends the command's preset "life 2", split into
    // two words.
    EXPECT_THAT(given, ElementsAre("life+2"));
    EXPECT_FALSE(device.find<TouchCommand>());
}

TEST(DebugWidgets, AButtonTellsQuickClicksAndRepeatsWhileHeld) {
    rig::Device device;
    const auto button = make<SimplePushbutton>(0, 0, "Go");
    std::string events;
    button->SendRepeatEvents = true;
    button->setClickListener(closure([&] { events += 'c'; }));
    button->addEventListener(SimpleEvent::CLICK_INSTANT, closure([&] { events += 'i'; }));
    button->addEventListener(SimpleEvent::CLICK_REPEAT, closure([&] { events += 'r'; }));
    device.stage().addChild(button);
    for (const double held : {0.1, 0.78}) {
        device.stage().pointerDown(5, 5);
        device.wait(held);
        device.stage().pointerUp(5, 5);
        device.wait(1);
    }
    // The short press gives "ic", the instant event and then the click. The long one gives "rrrc":
    // repeats while held and a click on release, but no instant event.
    EXPECT_EQ(events, "icrrrc");
}

TEST(DebugWidgets, TheScrollbarStepsPagesDragsAndSnapsBack) {
    rig::Device device;
    Stage& stage = device.stage();
    const auto bar = make<SimpleScrollbar>(100);
    stage.addChild(bar);
    bar->setRange(1, 53);
    bar->setPos(-4);
    device.tap("downarrow");
    device.tap(Point{8, 80});
    // The start of -4 is raised to the minimum of 1; the arrow adds 1 and the page jump 10.
    EXPECT_EQ(bar->getPos(), 12);
    // Position 12 is 11 above the minimum, and the thumb starts at y 16, hence 27. One pixel
    // equals one position, so dragging by 20 gives 32.
    EXPECT_EQ(bar->getChildByName("vthumb")->y(), 27);

    stage.pointerDown(8, 30);
    stage.pointerMove(60, 50);
    EXPECT_EQ(bar->getPos(), 32);
    // Moving too far sideways returns the bar to the position where the drag began, and after the
    // release further moves have no effect.
    stage.pointerMove(97, 50);
    EXPECT_EQ(bar->getPos(), 12);
    stage.pointerUp(97, 50);
    stage.pointerMove(8, 70);
    EXPECT_EQ(bar->getPos(), 12);
}

TEST(DebugWidgets, TheLogFollowsNewLinesUnlessItsThumbIsHeld) {
    rig::Device device;
    const auto log = make<SimpleLog>(200, 100);
    device.stage().addChild(log);
    const auto text = device.find<SimpleStaticText>();
    for (int line = 0; line < 20; ++line)
        log->addItem("line", line == 0 ? 0xFF0000 : SimpleLog::STYLE_COLOR);
    EXPECT_EQ(text->getTextFormat(0).color, 0xFF0000u);
    // Character 5 is the start of the second line, as "line" and its break take up 0 to 4.
    EXPECT_EQ(text->getTextFormat(5).color, 0xFFFFFFu);
    const int firstLine = text->scrollV();
    EXPECT_GT(firstLine, 1);

    device.stage().pointerDown(192, 76);
    log->addItem("held");
    EXPECT_EQ(text->scrollV(), firstLine);
    device.stage().pointerUp(192, 76);
    log->addItem("released");
    // Two more than before: the line added while the thumb was held is caught up together with the
    // new one.
    EXPECT_EQ(text->scrollV(), firstLine + 2);

    device.expectError("Couldn't find stylesheet: text.font");
    EXPECT_FALSE(SimpleStyle::getStylesheet("text.font"));
}

} // namespace
