// The blurred backdrops under dialogs. Ordinary dialogs share one, and each popup has its own.
#include "game_lib/root/GameRoot.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int BLUR_PASSES = 1;
constexpr double DOWNSCALE = 4;
constexpr double BRIGHTNESS = 0.6;
constexpr double FADE_TIME = 0.2;
constexpr double REBUILD_DELAY = 1;

Ref<QuelImage> BlurOverlay;
// For each dialog that shares it, its place in the dialog layer.
std::vector<int> BlurOverlayIndex;
std::vector<Ref<QuelImage>> PopupBlurOverlay;
// The last one to be let go, while it fades.
Weak<QuelImage> fadingBackdrop;

Ref<QuelElementContainer> dialogLayer() {
    return GameRoot::GameStage->getDefaultUILayer();
}

// Shows the newest backdrops, the shared one counting as the oldest, and hides the rest.
void showNewest(size_t count) {
    if (BlurOverlay)
        BlurOverlay->visible = PopupBlurOverlay.size() < count;
    for (size_t i = 0; i < PopupBlurOverlay.size(); ++i)
        PopupBlurOverlay[i]->visible = PopupBlurOverlay.size() - i <= count;
}

void hideCoveredBackdrops() {
    showNewest(1);
}

// Dialogs on their way out, which would otherwise stay in the backdrop as a pale ghost.
std::vector<Ref<QuelElement>> hideLeavingDialogs() {
    std::vector<Ref<QuelElement>> hidden;
    const auto layer = dialogLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
        if (const auto dialog = layer->getChildAt(i).as<DialogBase>();
            dialog && dialog->isClosing() && dialog->visible) {
            dialog->visible = false;
            hidden.push_back(dialog);
        }
    return hidden;
}

Ref<QuelTexture> takeBlurredScreenShot() {
    const auto strip = TitleScreen::hasNotificationStrip() ? TitleScreen::getNotificationStrip() : nullptr;
    const bool stripWasVisible = strip && std::exchange(strip->visible, false);
    showNewest(0);
    // A popup that replaces another would otherwise darken the old one's backdrop again.
    if (fadingBackdrop)
        fadingBackdrop->visible = false;
    const auto leaving = hideLeavingDialogs();
    auto texture = QuelUtils::getScreenShotTexture(BLUR_PASSES, DOWNSCALE);
    for (const auto& dialog : leaving)
        dialog->visible = true;
    if (fadingBackdrop)
        fadingBackdrop->visible = true;
    if (strip)
        strip->visible = stripWasVisible;
    return texture;
}

Ref<QuelImage> makeBackdrop() {
    auto backdrop = make<QuelImage>(takeBlurredScreenShot());
    backdrop->name = "BlurOverlay";
    backdrop->setScale(DOWNSCALE);
    backdrop->setX(GameRoot::leftEdge());
    backdrop->setColorTransform({BRIGHTNESS, BRIGHTNESS, BRIGHTNESS});
    make<GenericEaser>(backdrop, FADE_TIME, GenericEaser::LINEAR, nullptr, false, true)->addProp("alpha", 0, 1);
    return backdrop;
}

void place(const Ref<QuelImage>& backdrop, int index) {
    const auto layer = dialogLayer();
    if (backdrop->parent() != layer)
        layer->addChild(backdrop);
    layer->setChildIndex(backdrop, std::min(index, layer->numChildren() - 1));
}

void discard(const Ref<QuelImage>& backdrop) {
    backdrop->removeFromParent();
    if (backdrop->texture())
        backdrop->texture()->Atlas->dispose();
}

void fadeOutAndDiscard(const Ref<QuelImage>& backdrop) {
    fadingBackdrop = backdrop;
    make<GenericEaser>(backdrop, FADE_TIME, GenericEaser::LINEAR, closure([backdrop] { discard(backdrop); }), false,
                       true)
        ->addProp("alpha", backdrop->alpha, 0);
}

void rebuildSharedBackdrop() {
    if (!BlurOverlay)
        return;
    const int index = dialogLayer()->getChildIndex(BlurOverlay);
    discard(BlurOverlay);
    BlurOverlay = makeBackdrop();
    place(BlurOverlay, std::max(index, 0));
    hideCoveredBackdrops();
}

} // namespace

double GameRoot::leftEdge() {
    return -GameStage->x() / GameStage->scaleX();
}

void GameRoot::addBlurOverlay(int index, bool isPopup) {
    if (index < 0)
        index = dialogLayer()->numChildren();
    if (isPopup) {
        PopupBlurOverlay.push_back(makeBackdrop());
        place(PopupBlurOverlay.back(), index);
        // The backdrop below stays until the new one has faded in over it.
        showNewest(2);
        if (BlurOverlay)
            TimeMan::callAfter(&hideCoveredBackdrops, FADE_TIME, 1, true);
        return;
    }
    if (!BlurOverlay)
        BlurOverlay = makeBackdrop();
    place(BlurOverlay, index);
    BlurOverlayIndex.push_back(index);
    showNewest(2);
    BlurOverlay->visible = true;
}

void GameRoot::removeBlurOverlay(bool isPopup) {
    if (isPopup && !PopupBlurOverlay.empty()) {
        fadeOutAndDiscard(PopupBlurOverlay.back());
        PopupBlurOverlay.pop_back();
    } else if (!isPopup) {
        if (!BlurOverlay)
            return;
        BlurOverlayIndex.pop_back();
        if (BlurOverlayIndex.empty())
            fadeOutAndDiscard(std::exchange(BlurOverlay, nullptr));
        else
            place(BlurOverlay, BlurOverlayIndex.back());
    }
    hideCoveredBackdrops();
}

void GameRoot::onContextRecreated() {
    if (BlurOverlay)
        TimeMan::callAfter(&rebuildSharedBackdrop, REBUILD_DELAY);
}

} // namespace game_lib
