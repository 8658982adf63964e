/*
 * Joins a message's words with commas and sends the line by level to the trace output and, while
 * one exists, to an on-screen box; the browser methods use the console callback instead.
 */
#include "minimerge/kit/Debug.h"

#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace minimerge {

namespace {

constexpr double BOX_SIZE = 200;
constexpr double FONT_SIZE = 14;
constexpr std::uint32_t BACKGROUND = 0x292929;

} // namespace

// By default the console is the trace output, and the method name is turned back into the level's
// prefix.
std::function<void(std::string_view, std::string_view)> Debug::console =
    [](std::string_view method, std::string_view line) { trace(fmt::format("{}{}", prefixOf(method), line)); };

void Debug::initParent(DisplayObjectContainer& parent, double xpos, double ypos) {
    const auto field = make<TextField>();
    TextFormat format;
    format.size = FONT_SIZE;
    field->setDefaultTextFormat(format);
    field->setBoxSize(BOX_SIZE, BOX_SIZE);
    field->setBorder(true);
    field->setWordWrap(true);
    field->setMultiline(true);

    const auto panel = make<Sprite>();
    panel->graphics.beginFill(BACKGROUND);
    panel->graphics.drawRect(0, 0, BOX_SIZE, BOX_SIZE);
    panel->setPosition(xpos, ypos);
    panel->addChild(field);
    parent.addChild(panel);
    // Later messages go to the newest box, which starts with an empty log.
    box = field;
    html.clear();
}

std::string Debug::colorStr(std::string_view value, std::string_view color) {
    return fmt::format("<font color='{}'>{}</font>\n", color, value);
}

void Debug::write(const Level& level, const Words& words) {
    const std::string text = join(words, ",");
    // The markup gathers in html and the whole of it is set again for each message, so earlier
    // lines stay in the box.
    if (box)
        box->setHtmlText(html += colorStr(fmt::format("【{}】{}", level.word, text), level.color));
    trace(fmt::format("{}{}", level.prefix, text));
}

void Debug::toBrowser(const Level& level, const Words& words) {
    if (playerType != "StandAlone")
        console(level.consoleMethod, join(words, ","));
}

std::string_view Debug::prefixOf(std::string_view consoleMethod) {
    for (const Level& level : {INFO, LOG, ERROR, WARN})
        if (level.consoleMethod == consoleMethod)
            return level.prefix;
    // An unknown method name gives no prefix, so its line is printed bare.
    return {};
}

} // namespace minimerge
