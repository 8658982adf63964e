/*
 * Runs the on-screen console: a log with a command line below it, shown by adding the panel to the
 * stage. Enter takes the typed line through submitInput to handleInput, which echoes it, stores it
 * in the history, looks up its first word and calls the handler if the argument count fits. Up,
 * Down and Tab replace the input text through showInput, which leaves the caret move to the next
 * frame. The same frame handler holds keyboard focus on the input, except while text in the log is
 * being selected. The panel must be detached before it is dropped, because its key listener sits
 * on the stage.
 */
#include "zqf/console/ConsolePanel.h"

#include "runtime/display/Stage.h"
#include "runtime/host/System.h"
#include "zqf/Util.h"
#include "zqf/ui/SimpleEvent.h"
#include "zqf/ui/SimpleLog.h"
#include "zqf/ui/SimpleTextField.h"

#include <algorithm>
#include <fmt/format.h>

namespace zqf {

namespace {

constexpr double MIN_HEIGHT = 40;
constexpr int INPUT_HEIGHT = 20;
// The input line lies over the log's bottom border.
constexpr int LOG_OVERLAP = 2;
constexpr double PAN_THRESHOLD = 20;
constexpr int TILDE_KEY_PRIORITY = 10000;
constexpr int CLICK_DEBUG_PRIORITY = 1000;

// The ranges form of mismatch stops at the end of the shorter string, so "clip" and "clickdebug"
// give "cli" and neither string is overrun.
std::string commonPrefix(const std::string& a, const std::string& b) {
    return {a.begin(), std::ranges::mismatch(a, b).in1};
}

} // namespace

// Derives the allowed argument count from the pattern: "name [value]" has two words, one of them
// in brackets, so it takes from 1 to 2 arguments. An empty pattern is meant for a command without
// arguments.
ConsolePanel::ConsoleCommand::ConsoleCommand(CommandDefinition source) : definition(std::move(source)) {
    for (const std::string& word : Util::split(definition.params, " ")) {
        if (word == "...") {
            minParams = std::exchange(maxParams, SIZE_MAX);
            break;
        }
        ++maxParams;
        if (!word.starts_with('[') || !word.ends_with(']'))
            ++minParams;
    }
}

// Members are initialised in the order of their declaration, so panelWidth has to stay declared
// after theStage and before log_ and input_, which are built from it.
ConsolePanel::ConsolePanel(Stage& stage)
    : theStage(&stage), panelWidth(stage.stageWidth()),
      log_(make<SimpleLog>(panelWidth, stage.stageHeight(), "mobilelog")),
      input_(make<SimpleTextField>(panelWidth, INPUT_HEIGHT)) {
    addChild(log_);
    addChild(input_);
    setHeight(stage.stageHeight() / 2.0);

    input_->setTextColor(Console::InputColor);
    // The leading caret excludes what follows it, so the key that toggles the console leaves no
    // backquote in the line.
    input_->Text->restrict = "^`";
    input_->EventPassthroughCodes = {'`'};
    input_->addEventListener(SimpleEvent::ENTER, method(this, &ConsolePanel::submitInput));
    input_->addEventListener(SimpleEvent::UP, method(this, &ConsolePanel::recallOlder));
    input_->addEventListener(SimpleEvent::DOWN, method(this, &ConsolePanel::recallNewer));
    input_->addEventListener(SimpleEvent::TAB, method(this, &ConsolePanel::completeName));
    addEventListener(Event::ENTER_FRAME, method(this, &ConsolePanel::onFrame));
    addEventListener(PanEvent::GESTURE_PAN, method(this, &ConsolePanel::onPan));
}

void ConsolePanel::detach() {
    hide();
    setTildeTrigger(false);
    // Removes just the listeners registered on the panel itself, which is why the stage's key
    // listener is taken off separately above.
    removeAllEventListeners();
}

void ConsolePanel::show() {
    if (shown())
        return;
    // Keeps Tab from moving the focus between objects, since the input line uses it to complete
    // names.
    theStage->tabChildren = false;
    theStage->addChild(this);
    input_->Active = true;
    theStage->setFocus(input_->Text);
}

void ConsolePanel::hide() {
    if (!shown())
        return;
    // Sets true whatever the value was before show, so an application that had switched this off
    // must do so again.
    theStage->tabChildren = true;
    input_->Active = false;
    theStage->setFocus(nullptr);
    removeFromParent();
}

void ConsolePanel::toggle() {
    if (shown())
        hide();
    else
        show();
}

void ConsolePanel::setTildeTrigger(bool on) {
    // Each call builds the listener anew, so removal depends on method() giving equal listeners
    // for the same object and member.
    const Listener listener = method(this, &ConsolePanel::onStageKey);
    if (on)
        theStage->addEventListener(KeyboardEvent::KEY_DOWN, listener, false, TILDE_KEY_PRIORITY);
    else if (theStage)
        theStage->removeEventListener(KeyboardEvent::KEY_DOWN, listener);
}

void ConsolePanel::setHeight(double height) {
    // The minimum is applied last and wins on a stage lower than 40. On a stage 600 high, 700
    // becomes 600 and 10 becomes 40.
    height = std::max(MIN_HEIGHT, std::min<double>(height, theStage->stageHeight()));
    graphics.clear();
    graphics.beginFill(0x000000);
    graphics.drawRect(0, 0, panelWidth, height);
    input_->setY(height - INPUT_HEIGHT);
    // At a height of 300 the input starts at 280 and the log is 282 high, which gives the overlap
    // of 2.
    log_->setDims(panelWidth, toInt(height) - INPUT_HEIGHT + LOG_OVERLAP);
}

SimpleLog& ConsolePanel::log() const {
    return *log_;
}

SimpleTextField& ConsolePanel::input() const {
    return *input_;
}

void ConsolePanel::addCommands(const CommandDefinitions& definitions) {
    // Names are stored in lowercase, and every lookup lowers its key in the same way. A later
    // definition replaces an earlier one.
    for (const auto& [name, definition] : definitions)
        commands.insert_or_assign(asciiLower(name), ConsoleCommand(definition));
}

void ConsolePanel::handleInput(const std::string& line) {
    const std::vector<std::string> words = Util::split(line, " ");
    if (words.empty())
        return;
    trace("DEBUG > " + line);
    log_->addItem("> " + line, Console::InputColor);
    // Remembered before the lookup, so a mistyped command can be recalled and corrected.
    remember(line);

    const std::string name = asciiLower(words.front());
    const auto found = commands.find(name);
    if (found == commands.end())
        return Console::error("Unknown command: " + name);
    const ConsoleCommand command = found->second; // its handler may replace it
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    // For example, "help a b" passes two arguments where at most one is allowed, so it logs the
    // error and the syntax of help, and the handler does not run.
    if (arguments.size() < command.minParams || arguments.size() > command.maxParams) {
        Console::error("Incorrect number of arguments");
        return showCommandHelp(name);
    }
    command.definition.handler(arguments);
}

void ConsolePanel::showCommandHelp(std::string_view name) const {
    const auto found = commands.find(asciiLower(name));
    if (found == commands.end())
        return Console::error("Unknown command: " + asciiLower(name));
    Console::info(fmt::format("Syntax: {} {}", found->first, found->second.definition.params));
    Console::info(found->second.definition.help);
}

void ConsolePanel::listCommands() const {
    Console::info("All console commands:");
    for (const auto& [name, command] : commands)
        Console::info(name + " :\t\t" + command.definition.help);
}

void ConsolePanel::debugNextClick() {
    theStage->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &ConsolePanel::onDebugClick), false,
                               CLICK_DEBUG_PRIORITY);
}

void ConsolePanel::onMouseDown() {
    // Stops onFrame from pulling the focus back to the input during the selection. The panel also
    // grows to the full stage height and stays so after the release.
    selecting = true;
    setHeight(theStage->stageHeight());
}

void ConsolePanel::onMouseUp() {
    // A release without a press on the log before it is ignored.
    if (!std::exchange(selecting, false))
        return;
    // A plain click selects nothing and must not overwrite the clipboard with empty text.
    if (const std::string selected = log_->getSelected(); !selected.empty())
        System::setClipboard(selected);
    theStage->setFocus(input_->Text);
}

void ConsolePanel::onFrame() {
    // The exchange empties the request, so the caret is moved once and the user can then place it
    // freely.
    if (MoveCaretPos)
        input_->setCaretIndex(*std::exchange(MoveCaretPos, std::nullopt));
    if (input_->Active && shown() && !selecting)
        theStage->setFocus(input_->Text);
}

void ConsolePanel::onStageKey(KeyboardEvent& event) {
    if (event.keyCode == keys::BACKQUOTE)
        toggle();
}

void ConsolePanel::onPan(PanEvent& event) {
    // Offsets between the thresholds do nothing. With the stage's y axis pointing down, a swipe up
    // by 20 or more toggles the panel, and one down by more than 20 extends it to full height.
    if (event.offsetY <= -PAN_THRESHOLD)
        toggle();
    else if (event.offsetY > PAN_THRESHOLD && height() < theStage->stageHeight())
        setHeight(theStage->stageHeight());
}

void ConsolePanel::onDebugClick(Event& event) {
    // Removed first, so that one request reports a single press.
    theStage->removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &ConsolePanel::onDebugClick));
    event.stopImmediatePropagation();
    for (const DisplayObject* object = event.target.as<DisplayObject>(); object; object = object->parent())
        Console::info(fmt::format("Obj: {} {}", object->className(), object->name()));
}

void ConsolePanel::submitInput() {
    const std::string line = input_->getInput();
    // Emptied before the command runs, so text that a handler puts into the field is not wiped
    // afterwards.
    input_->clear();
    handleInput(line);
}

void ConsolePanel::recallOlder() {
    if (CommandHistoryCurrent == 0)
        return;
    // Leaving the end position saves the unfinished line. With the history a, b and "c" typed, Up
    // shows b, then a, and Down goes back through b to "c".
    if (CommandHistoryCurrent == CommandHistory.size())
        CurrentCommand = input_->getInput();
    showInput(CommandHistory[--CommandHistoryCurrent]);
}

void ConsolePanel::recallNewer() {
    if (CommandHistory.empty())
        return;
    // Stops at size(), one past the newest entry, which stands for the line being typed.
    CommandHistoryCurrent = std::min(CommandHistoryCurrent + 1, CommandHistory.size());
    if (CommandHistoryCurrent < CommandHistory.size())
        showInput(CommandHistory[CommandHistoryCurrent]);
    else
        showInput(CurrentCommand.empty() ? input_->getInput() : CurrentCommand);
}

void ConsolePanel::completeName() {
    const std::vector<std::string> words = Util::split(asciiLower(input_->getInput()), " ");
    // Completes command names only, so a line that already has an argument is left alone.
    if (words.size() != 1)
        return;
    std::vector<std::string> matches;
    for (const auto& [name, command] : commands)
        if (name.starts_with(words.front()))
            matches.push_back(name);

    if (matches.empty())
        return Console::info("No matches");
    // The added space lets the user go on with the arguments at once.
    if (matches.size() == 1)
        return showInput(matches.front() + " ");
    // The map yields names in sorted order, so what the first and last match share is shared by
    // all between them. For clearconsole, clickdebug and clip that is "cl".
    showInput(commonPrefix(matches.front(), matches.back()));
    Console::info(join(matches, " "));
}

void ConsolePanel::showInput(std::string_view text) {
    input_->setInput(text);
    MoveCaretPos = input_->getInputLength();
}

void ConsolePanel::remember(const std::string& line) {
    // Skips direct repeats only: a, a, b, a is kept as a, b, a.
    if (CommandHistory.empty() || CommandHistory.back() != line)
        CommandHistory.push_back(line);
    CommandHistoryCurrent = CommandHistory.size();
}

} // namespace zqf
