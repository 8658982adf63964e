/*
 * Lays out one button for each added command in a grid of 4 columns by 16 rows. The grid sprite is
 * created on first use, and opening or closing it means adding it to the application or removing
 * it, so its buttons survive being hidden. A tapped button sends its name and preset arguments to
 * the panel's handleInput, the same path as a typed line, and the click then closes the grid.
 */
#include "zqf/console/TouchConsole.h"

#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/console/ConsolePanel.h"

namespace zqf {

namespace {

constexpr double CELL_WIDTH = 256;
constexpr double CELL_HEIGHT = 48;
constexpr double BACKGROUND_ALPHA = 0.8;
constexpr std::uint32_t BUTTON_COLOR = 0xABABAB;
constexpr double BUTTON_MARGIN = 2;
constexpr double BUTTON_CORNER = 20;

Ref<Sprite> background;

Sprite& grid() {
    if (!background) {
        background = make<Sprite>();
        background->graphics.beginFill(0x000000, BACKGROUND_ALPHA);
        background->graphics.drawRect(0, 0, TouchConsole::MAX_COLUMNS * CELL_WIDTH,
                                      TouchConsole::MAX_ROWS * CELL_HEIGHT);
        // A button's click bubbles here too.
        background->addEventListener(MouseEvent::CLICK, &TouchConsole::close);
    }
    return *background;
}

void place(const Ref<TouchCommand>& button) {
    // Cells fill from top to bottom, then left to right. The 17th button finds 16 children, so it
    // gets column 1, row 0 and its centre at (384, 24). With 64 children the column is 4, and the
    // button is dropped with a trace. This needs the grid to hold nothing but buttons.
    const int column = grid().numChildren() / TouchConsole::MAX_ROWS;
    const int row = grid().numChildren() % TouchConsole::MAX_ROWS;
    if (column >= TouchConsole::MAX_COLUMNS)
        return trace("No more columns available for commands...");
    button->setPosition((column + 0.5) * CELL_WIDTH, (row + 0.5) * CELL_HEIGHT);
    grid().addChild(button);
}

} // namespace

TouchCommand::TouchCommand(const std::string& commandName, std::string params) : params(std::move(params)) {
    setName(commandName);
    buttonMode = true;

    const auto label = make<TextField>();
    label->setDefaultTextFormat(
        {.font = "Verdana", .size = 20, .color = 0x000000, .bold = true, .align = TextAlign::Center});
    label->setAutoSize(TextFieldAutoSize::Left);
    label->setText(commandName);
    // Centres the label on the button's origin, because place() positions a button by the middle
    // of its cell.
    label->setPosition(-label->width() / 2, -label->height() / 2);
    label->mouseEnabled = false;
    addChild(label);

    // Measured after the label has its text and position, so the plate fits the name with 2 to
    // spare on each side.
    Rectangle plate = label->boundsInParent();
    plate.inflate(BUTTON_MARGIN, BUTTON_MARGIN);
    graphics.beginFill(BUTTON_COLOR);
    graphics.drawRoundRect(plate.x, plate.y, plate.width, plate.height, BUTTON_CORNER);
    addEventListener(MouseEvent::CLICK, method(this, &TouchCommand::onClick));
}

void TouchCommand::onClick() {
    if (Console::Singleton)
        Console::Singleton->handleInput(getCommand());
}

void TouchConsole::open() {
    if (!grid().parent() && AppBase::TheApp)
        AppBase::TheApp->addChild(&grid());
}

void TouchConsole::close() {
    // Checks the pointer instead of calling grid(), which would create the sprite just to remove
    // it.
    if (background)
        background->removeFromParent();
}

void TouchConsole::toggle() {
    if (grid().parent())
        close();
    else
        open();
}

void TouchConsole::addCommands(const CommandDefinitions& definitions) {
    for (const auto& [name, definition] : definitions)
        place(make<TouchCommand>(name, definition.touchParams));
}

} // namespace zqf
