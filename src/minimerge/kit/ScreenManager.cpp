/*
 * Opens, stacks and closes screens over a dimming mask. Opening records the screen, places it and
 * then gives it its data; closing hides it and takes it off the list, while the cached object
 * remains for the next opening.
 */
#include "minimerge/kit/ScreenManager.h"

namespace minimerge {

namespace {

constexpr double MASK_ALPHA = 0.7;

} // namespace

Layer::Layer(const Rectangle& area) : maskShape(make<Shape>()) {
    maskShape->graphics.beginFill(0x000000, MASK_ALPHA);
    maskShape->graphics.drawRect(area.x, area.y, area.width, area.height);
    addChild(maskShape);
    hideMask();
}

void Layer::showMask() {
    maskShape->setVisible(true);
    addChild(maskShape);
}

void BaseScreen::close() {
    ScreenManager::removeDialog(this);
}

bool ScreenManager::isOpen(const BaseScreen* screen) {
    return std::count(currentOpenDialog.begin(), currentOpenDialog.end(), screen) > 0;
}

void ScreenManager::open(BaseScreen* screen, Layer* parent, const ScreenOptions& options) {
    screen->setParentContainer(parent);
    // A screen that is already open is not given the new data, position or callback.
    if (!isOpen(screen)) {
        currentOpenDialog.emplace_back(screen);
        screen->setPosition(options.x.value_or((parent->width() - screen->width()) / 2),
                            options.y.value_or((parent->height() - screen->height()) / 2));
        screen->setVisible(true);
        screen->setData(options.data);
        screen->setCallBack(options.returnFunction);
        parent->hideMask();
    }
    // The mask is added before the screen, so it lies above older screens and below this one.
    if (options.modal)
        parent->showMask();
    parent->addChild(screen);
}

void ScreenManager::removeDialog(BaseScreen* screen) {
    screen->setVisible(false);
    if (Layer* parent = screen->parentContainer())
        parent->hideMask();
    std::erase(currentOpenDialog, screen);
}

void ScreenManager::removeAllDialog() {
    // The list is emptied first, since closing a screen erases from it and would disturb a loop
    // over it.
    for (const Ref<BaseScreen>& screen : std::exchange(currentOpenDialog, {}))
        screen->close();
}

} // namespace minimerge
