/*
 * Builds a scroll bar from the parts of a clip and keeps its thumb in step with the content of a
 * ScrollContainer. A press on an arrow scrolls the container until the mouse goes up or leaves; a
 * press on the thumb or the channel starts a drag, which is followed on the platform stage until
 * release. The other way round, the container is handed updateThumb, which moves the thumb alone.
 * Apart from the one that ends a drag, the handlers first ask canScroll, and enabled starts as
 * false, so the bar does nothing until its owner sets it.
 */
#include "game_lib/ui/Scrollbar.h"

#include "game_lib/ui/ScrollContainer.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Stage.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

// Negative, so the thumb may overlap the first arrow by 15; the bottom paddings let it run past
// the near edge of the second.
constexpr double SLIDER_TOP_PADDING = -15;
constexpr double SLIDER_BOTTOM_PADDING_V = 8;
constexpr double SLIDER_BOTTOM_PADDING_H = 4;
constexpr double PRESSED_BRIGHTNESS = 0.5;

// The constructor picks the parts by index, so their order matters.
const QuelUtils::Names PARTS{"inst_scrollbar_toparrow", "inst_scrollbar_bottomarrow", "inst_scrollbar_mid",
                             "inst_scrollbar_channel"};

Ref<Clip> createBarArt(const Frame& style) {
    const Ref<Clip> styles = clips::createStopped("link_scrollBars", style);
    if (Clip* named = styles->find<Clip>("inst_scrollBar_" + styles->currentFrameLabel().value_or("")))
        return named;
    return styles->numChildren() > 0 ? styles->children().front().as<Clip>() : nullptr;
}

Point sizeOf(const QuelImage& image) {
    return {image.texture()->Width(), image.texture()->Height()};
}

} // namespace

Scrollbar::Scrollbar(const NewDialogElementInfo* layout, ScrollContainer* container, const Frame& style)
    : container(container) {
    const Ref<Clip> art = createBarArt(style);
    if (!art) {
        trace("Cannot Create Scrollbar Component: Something is messed up in ClientMedia");
        // The thumb stays null here, which keeps canScroll false and makes cleanup skip the atlas.
        return;
    }
    const auto parts = addChild(QuelUtils::spriteToQuelElement(art, PARTS));
    const auto part = [&](int index, const Listener& onPress) {
        const Ref<QuelImage> image = parts->findChildByName(PARTS[index]).as<QuelImage>();
        image->interactive = true;
        image->addEventListener(Util::TouchClickEvent, onPress);
        return image;
    };
    upArrow = part(0, method(this, &Scrollbar::onArrowDown));
    downArrow = part(1, method(this, &Scrollbar::onArrowDown));
    thumb = part(2, method(this, &Scrollbar::onThumbDown));
    // Needs both arrows and the thumb in place, since it measures them.
    measureRange(*part(3, method(this, &Scrollbar::onThumbDown)));
    for (const Ref<QuelImage>& arrow : {upArrow, downArrow})
        for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT})
            arrow->addEventListener(type, method(this, &Scrollbar::onArrowUp));

    if (layout)
        layout->applyTo(*this);
    if (container)
        container->setScrollbarUpdate(method(this, &Scrollbar::updateThumb));
    setThumbFraction(0);
}

void Scrollbar::measureRange(const QuelImage& channel) {
    // Set first, because along reads it in the measurements below.
    vertical = std::abs(channel.rotation()) < 45;
    thumbLength = along(sizeOf(*thumb));
    // With the first arrow at 0 and 40 long, the second at 300 and a thumb of 50, a vertical bar
    // gets minimum 25, end 308 and length 233.
    minimum = along(upArrow->position() + sizeOf(*upArrow)) + SLIDER_TOP_PADDING;
    const double end = along(downArrow->position()) + (vertical ? SLIDER_BOTTOM_PADDING_V : SLIDER_BOTTOM_PADDING_H);
    length = end - minimum - thumbLength;
}

bool Scrollbar::canScroll() const {
    return enabled && thumb && container && container->scrollable();
}

void Scrollbar::setThumbFraction(double fraction) {
    const double position = minimum + length * std::clamp(fraction, 0.0, 1.0);
    vertical ? thumb->setY(position) : thumb->setX(position);
}

void Scrollbar::updateThumb() {
    if (canScroll())
        setThumbFraction(container->getPercentScrolled());
}

void Scrollbar::onArrowDown(Event& event) {
    if (!canScroll())
        return;
    const auto arrow = event.currentTarget.as<QuelImage>();
    container->startScroll(arrow == downArrow);
    QuelUtils::setObjectColor(arrow, PRESSED_BRIGHTNESS, PRESSED_BRIGHTNESS, PRESSED_BRIGHTNESS);
}

void Scrollbar::onArrowUp() {
    if (!canScroll())
        return;
    container->stopScroll();
    // Which arrow was pressed is not recorded, so both get their colour back.
    QuelUtils::setObjectColor(upArrow);
    QuelUtils::setObjectColor(downArrow);
}

void Scrollbar::onThumbDown(MouseEvent& event) {
    if (!canScroll())
        return;
    container->disableScroll();
    dragStage = stage()->getPlatformStage();
    dragStage->addEventListener(MouseEvent::MOUSE_MOVE, method(this, &Scrollbar::onThumbMove));
    dragStage->addEventListener(MouseEvent::MOUSE_UP, method(this, &Scrollbar::onThumbUp));
    // Brings the thumb's middle to the pointer at once, so a press on the channel jumps there
    // before the mouse moves.
    onThumbMove(event);
}

void Scrollbar::onThumbMove(MouseEvent& event) {
    if (!canScroll())
        return;
    const double pointer = along(thumb->parent()->globalToLocal({event.stageX, event.stageY}));
    const double fraction = std::clamp((pointer - thumbLength / 2 - minimum) / length, 0.0, 1.0);
    setThumbFraction(fraction);
    // A window of 200 over content of 600 gives -200 at half way.
    container->setContentPosition((container->getWindowHeight() - container->getScrollHeight()) * fraction);
}

void Scrollbar::onThumbUp() {
    // Null when no drag is on, so cleanup can call this regardless. It does not ask canScroll,
    // since a bar disabled during a drag must still drop its stage listeners.
    if (!dragStage)
        return;
    dragStage->removeEventListener(MouseEvent::MOUSE_MOVE, method(this, &Scrollbar::onThumbMove));
    dragStage->removeEventListener(MouseEvent::MOUSE_UP, method(this, &Scrollbar::onThumbUp));
    dragStage = nullptr;
    if (container)
        container->enableScroll();
}

void Scrollbar::cleanup() {
    onThumbUp();
    if (thumb)
        thumb->texture()->Atlas->dispose();
    upArrow = downArrow = thumb = nullptr;
    removeChildren();
}

} // namespace game_lib
