// The on-screen debug console: the log above a command line with a history and name completion.
#pragma once

#include "runtime/display/InputEvents.h"
#include "runtime/display/Sprite.h"
#include "zqf/console/Console.h"

namespace zqf {

class SimpleLog;
class SimpleTextField;

class ConsolePanel : public Sprite {
public:
    explicit ConsolePanel(Stage& stage);

    // Hides the panel and stops all its listening.
    void detach();
    void show();
    void hide();
    void toggle();
    bool shown() const { return parent() != nullptr; }
    // Whether the backquote key toggles the panel.
    void setTildeTrigger(bool on);
    void setHeight(double height) override;
    SimpleLog& log() const;
    SimpleTextField& input() const;

    void addCommands(const CommandDefinitions& definitions);
    void handleInput(const std::string& line);
    void showCommandHelp(std::string_view name) const;
    void listCommands() const;
    // Logs the object that is pressed next, and its ancestors.
    void debugNextClick();

    // These two bracket a selection in the log, which then goes to the clipboard.
    void onMouseDown();
    void onMouseUp();

private:
    struct ConsoleCommand {
        explicit ConsoleCommand(CommandDefinition source);

        CommandDefinition definition;
        size_t minParams = 0;
        size_t maxParams = 0;
    };

    void onFrame();
    void onStageKey(KeyboardEvent& event);
    void onPan(PanEvent& event);
    void onDebugClick(Event& event);
    void submitInput();
    void recallOlder();
    void recallNewer();
    void completeName();
    void showInput(std::string_view text);
    void remember(const std::string& line);

    Weak<Stage> theStage;
    int panelWidth;
    Ref<SimpleLog> log_;
    Ref<SimpleTextField> input_;
    std::map<std::string, ConsoleCommand> commands;
    std::vector<std::string> CommandHistory;
    size_t CommandHistoryCurrent = 0; // at the end while not browsing
    std::string CurrentCommand;
    // The field moves its caret for the arrow keys after we have seen them, so ours waits for the next frame.
    std::optional<int> MoveCaretPos;
    bool selecting = false;
};

} // namespace zqf
