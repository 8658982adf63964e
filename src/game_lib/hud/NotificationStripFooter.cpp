/*
 * Builds the footer bar, slides it on and off the bottom of the screen and manages its two icon
 * rows. _footerShowing is the shared switch: showFooter and hideFooter set it before slideFooter,
 * which reads it for the target, the easing and whether taps count. addIcon, removeIcon and
 * replaceIcon change the rows, and layoutIcons spaces them before an icon slides in and after one
 * has slid out. buildFooter has to come first, since it creates the containers and icons the
 * others use.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/SettingsButton.h"
#include "game_lib/hud/TimedStripIcon.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/Platform.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelUtils.h"
#include "zqf/AppBase.h"

namespace game_lib {

namespace {

constexpr double FOOTER_SLIDE_SECONDS = 0.5;
constexpr double FOOTER_HIDDEN_MARGIN = 50;
constexpr double ICON_ENTRY_Y = 140;

} // namespace

void NotificationStrip::buildFooter() {
    const Ref<Clip> art = clips::createStopped("link_mapFooter", Platform::isSmallDevice ? "phone" : "tablet");
    const Ref<DisplayObject> settingsSlot = art->find("inst_settings");
    // Taken out before the art is rasterised, so the placeholder is not baked into the image and
    // only supplies the button's place.
    if (settingsSlot)
        settingsSlot->removeFromParent();

    _footer = make<QuelElementContainer>();
    _footer->name = "footer";
    // _footerHeight is set further down, so this relies on _footerShowing being false: the hidden
    // position does not use the height.
    _footer->setPosition(AppBase::VisibleOffset, footerRestY());
    const auto image = _footer->addChild(make<QuelImage>(clips::rasterise(art)));
    image->setScaleX(AppBase::VisibleWidth / image->texture()->Width());
    _footerHeight = image->texture()->Height();

    _settingsButton = _footer->addChild(make<SettingsButton>(method(this, &NotificationStrip::onClickSettings)));
    if (settingsSlot)
        QuelUtils::copyTransformsFromDisplayObject(settingsSlot, _settingsButton, true, false);
    // Kept from before the offset is added, because the left icon row is measured from this point.
    const Point corner = _settingsButton->position();
    _settingsButton->setPosition(corner + Point{_settingsButton->offsetX(), _settingsButton->offsetY()});

    _iconContainerLeft = _footer->addChild(make<QuelElementContainer>());
    _iconContainerLeft->setX(corner.x + _settingsButton->width() * _settingsButton->scaleX());
    _iconContainerRight = _footer->addChild(make<QuelElementContainer>());
    _iconContainerRight->setX(AppBase::VisibleWidth);
    buildIcons();
}

void NotificationStrip::showFooter() {
    const Ref<NewMapManager> map = NewMapManager::instance();
    const Ref<QuelElementContainer> layer = map ? map->parent() : nullptr;
    if (!layer)
        return;
    if (_footer->parent() != layer)
        layer->addChild(_footer);
    const int mapIndex = layer->getChildIndex(map);
    // Puts the footer directly above the map. Lifting it out from below shifts the map down by
    // one: with the footer at 0 and the map at 2, the map drops to 1 and index 2 is just above it.
    // Coming from above, the target is mapIndex + 1.
    layer->setChildIndex(_footer, layer->getChildIndex(_footer) < mapIndex ? mapIndex : mapIndex + 1);
    if (_footerShowing)
        return;
    layoutIcons();
    _footerShowing = _footer->visible = true;
    slideFooter();
    update();
}

void NotificationStrip::hideFooter() {
    if (!_footerShowing)
        return;
    _footerShowing = false;
    slideFooter();
    _iconPerksBuffsTimer->stopTimer();
    _iconTournamentTimer->stopTimer();
}

// With a screen 1000 high and a footer 120 high, it rests at 880 when showing and at 1050 when
// hidden.
double NotificationStrip::footerRestY() const {
    return AppBase::ScreenHeight + (_footerShowing ? -_footerHeight : FOOTER_HIDDEN_MARGIN);
}

void NotificationStrip::slideFooter() {
    // Ends a slide still under way, so a show soon after a hide does not leave two eases moving
    // the footer.
    if (_easer2)
        _easer2->terminate();
    watchForClockClear();
    _easer2 = GenericEaser::translateTo(_footer, _footer->x(), footerRestY(), FOOTER_SLIDE_SECONDS,
                                        _footerShowing ? GenericEaser::DEACCEL : GenericEaser::ACCEL,
                                        method(this, &NotificationStrip::onFooterArrived));
    _iconContainerLeft->interactive = _iconContainerRight->interactive = _settingsButton->interactive = _footerShowing;
    SoundEffects::play("notificationStripSlide");
}

void NotificationStrip::onFooterArrived() {
    _easer2 = nullptr;
    // The footer stays on its layer until the slide out has finished, so the player sees it leave.
    if (!_footerShowing)
        _footer->removeFromParent();
}

// Right-hand icons run from 0 into negative x, left-hand ones into positive x. With spacings of 40
// on both sides and no offset, the right row gets -40, then -120. Each child must be a StripIcon,
// as the cast result is used unchecked.
void NotificationStrip::layoutIcons() {
    double cursor = 0;
    for (const Ref<QuelElement>& child : _iconContainerRight->children()) {
        const auto icon = child.as<StripIcon>();
        icon->setX(cursor - icon->rightSpacing() - icon->iconOffset().x);
        cursor -= icon->rightSpacing() + icon->leftSpacing();
    }
    cursor = 0;
    for (const Ref<QuelElement>& child : _iconContainerLeft->children()) {
        const auto icon = child.as<StripIcon>();
        icon->setX(cursor + icon->leftSpacing() + icon->iconOffset().x);
        cursor += icon->leftSpacing() + icon->rightSpacing();
    }
}

// A negative index means the end of the row, but before the world picker if that is last: with
// three icons and the picker at 2, the new one goes in at 2. An icon already showing calls onDone
// at once and does not slide in again.
void NotificationStrip::addIcon(StripIcon* icon, int index, const Callback<>& onDone) {
    QuelElementContainer& row = icon->isLeft() ? *_iconContainerLeft : *_iconContainerRight;
    if (!icon->parent()) {
        // The world picker stays at the far end.
        const int count = row.numChildren();
        const int last = count > 0 && row.children().back() == _iconWorldPicker ? count - 1 : count;
        row.addChildAt(icon, index < 0 ? last : std::min(index, count));
        row.interactive = true;
    } else if (index >= 0) {
        row.setChildIndex(icon, index);
    }
    icon->setEnabled(true);
    if (icon->isShowing())
        return onDone();
    layoutIcons();
    icon->setY(ICON_ENTRY_Y);
    icon->slideIn(_footerHeight, onDone);
}

// For an icon that is not showing, nothing happens and onRemoved is not called. Otherwise
// onRemoved runs after the slide and before layoutIcons, so a replacement it inserts is spaced
// with the rest.
void NotificationStrip::removeIcon(StripIcon* icon, const Callback<>& onRemoved) {
    if (!icon->isShowing())
        return;
    icon->annoyPlayer(false);
    icon->setEnabled(false);
    if (auto* timed = dynamic_cast<TimedStripIcon*>(icon))
        timed->stopTimer();
    icon->slideOut(closure(this, [this, onRemoved] {
        onRemoved();
        layoutIcons();
    }));
}

bool NotificationStrip::replaceIcon(StripIcon* old, StripIcon* replacement) {
    if (old == replacement)
        return false;
    if (old && old->parent()) {
        // Read while the old icon is still in the row, so the replacement can enter at the same
        // place once the old one has slid out.
        const int index = old->parent()->getChildIndex(old);
        removeIcon(old, closure(replacement, [this, replacement, index] { addIcon(replacement, index); }));
    } else {
        addIcon(replacement);
    }
    return true;
}

} // namespace game_lib
