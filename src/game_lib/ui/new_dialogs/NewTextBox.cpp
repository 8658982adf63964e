/*
 * Stacks one clip per text, centred in the height of a box, and draws them into a single texture.
 * The bullet version first shrinks the font to make the block fit, and notes where each line and
 * bulb came to lie. Those notes feed addLights() and getTextBounds(), so createTexture() has to
 * run before either.
 */
#include "game_lib/ui/new_dialogs/NewTextBox.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int MIN_BULLET_SIZE = 8;

} // namespace

NewTextBox::NewTextBox(const Rectangle& box, std::string_view lineTemplate, const std::vector<std::string>& texts,
                       int leading)
    : box(box), leading(leading) {
    for (const std::string& text : texts) {
        const Ref<Clip> clip = clips::createStopped(lineTemplate);
        lines.push_back({clip, clip->get<TextField>("inst_text")});
        Util::setText(lines.back().field, text);
    }
}

// There is one gap fewer than there are lines, hence the start below 0: three lines of 20 with a
// leading of 5 give -5 + 75 = 70.
int NewTextBox::blockHeight() const {
    int height = -leading;
    for (const Line& line : lines)
        height += toInt(line.field->textHeight()) + leading;
    return height;
}

// In a box 100 high, a block of 70 starts at 15. A block higher than the box gets a negative start
// and sticks out at both ends.
void NewTextBox::stackLines(int x) {
    int y = toInt((box.height - blockHeight()) / 2);
    for (const Line& line : lines) {
        line.clip->setPosition(x, y);
        y += toInt(line.field->textHeight()) + leading;
    }
}

// The lines are used up here, so a second call returns null, and their sizes and places must be
// read before it.
Ref<QuelTexture> NewTextBox::drawLines() {
    if (lines.empty())
        return nullptr;
    const auto block = make<Sprite>();
    for (const Line& line : std::exchange(lines, {}))
        block->addChild(line.clip);
    return clips::rasterise(block);
}

Ref<QuelTexture> NewTextBox::createTexture() {
    stackLines(0);
    return drawLines();
}

int NewBulletTextBox::blockWidth() const {
    int width = 0;
    for (const Line& line : lines)
        width = std::max(width, toInt(line.field->textWidth()));
    return width;
}

void NewBulletTextBox::setFontSize(int size) {
    fontSize = size;
    for (const Line& line : lines)
        line.field->setTextFormat({.size = size});
}

// All lines take the smallest size among them, so 24 and 18 both become 18. It then drops by 1
// until the block fits or the size is 8, where the block may still be too large.
Ref<QuelTexture> NewBulletTextBox::createTexture() {
    double smallest = INFINITE;
    for (const Line& line : lines)
        smallest = std::min(smallest, line.field->getTextFormat().size.value_or(INFINITE));
    setFontSize(toInt(smallest));
    while ((blockHeight() > box.height || blockWidth() > box.width) && fontSize > MIN_BULLET_SIZE)
        setFontSize(fontSize - 1);

    stackLines(toInt((box.width - blockWidth()) / 2));
    for (const Line& line : lines) {
        const Point at{line.clip->x(), line.clip->y()};
        const DisplayObject* marker = line.clip->get<DisplayObject>("inst_bulb");
        lineBounds.push_back({at.x, at.y, line.field->textWidth(), line.field->textHeight()});
        bulbPositions.push_back(at + Point{marker->x(), marker->y()});
    }
    return drawLines();
}

void NewBulletTextBox::addLights(NewDialogBase& dialog, QuelElementContainer& parent, double seconds) {
    lights = dialog.createLightGroup("bullet_box", NewLightGroup::BULB_ANIMATION_OFF);
    lights->sequenceSpeed = seconds;
    for (const Point& at : bulbPositions) {
        const NewLightGroup::Bulb bulb = parent.addChild(lights->addBulbMovie());
        // The offset is known only once a bulb has been made, so it is read after addBulbMovie().
        const Point pivot = NewLightGroup::bulbMovieOffset() * 0.5;
        bulb->setOffset(pivot.x, pivot.y);
        bulb->setPosition(at);
    }
}

void NewBulletTextBox::startBulbAnimation() {
    if (lights)
        lights->startLightSequence();
}

void NewBulletTextBox::stopBulbAnimation() {
    if (lights)
        lights->stopLightSequence();
}

// Lines count from 1 and are clamped: of three lines, 0 gives the first and 7 the last.
std::optional<Rectangle> NewBulletTextBox::getTextBounds(int line) const {
    if (lineBounds.empty())
        return std::nullopt;
    return lineBounds[std::clamp(line, 1, static_cast<int>(lineBounds.size())) - 1];
}

// The line bounds are kept, so getTextBounds() still answers afterwards.
void NewBulletTextBox::cleanup() {
    lights = nullptr;
    bulbPositions.clear();
}

} // namespace game_lib
