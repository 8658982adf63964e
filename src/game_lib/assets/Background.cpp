/*
 * Runs the backdrop as static layers that are shared by the whole game: pictures, decorations, and
 * a foreground that changes its parent. The constructor sets `Singleton`, and `init` must follow
 * before the layers are used. `setGameBackground` exchanges the world's picture, with a way back
 * when the upload fails; `goTo` switches between that picture and the underground, at once or by
 * sliding, and both kinds of switch end in `endSwitch`. Uploads answer through callbacks, so a
 * change of world checks on arrival whether its world is still the current one.
 */
#include "game_lib/assets/Background.h"

#include "game_lib/assets/Midground.h"
#include "game_lib/assets/Textures.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double DARK_ALPHA = 0.3;

} // namespace

Background::Background() {
    interactive = false;
    Singleton = this;
}

void Background::init() {
    if (Backgrounds)
        return;
    Backgrounds = Singleton->addChild(make<QuelElementContainer>());
    Midgrounds = Singleton->addChild(make<Midground>());
    Midgrounds->visible = Midgrounds->interactive = false;
    Midgrounds->update(Game);
    Foregrounds = QuelStage::current()->getLayerBase()->addChild(make<QuelElementContainer>());
    Foregrounds->interactive = false;
    Foregrounds->setX(AppBase::VisibleOffset);
}

void Background::setGameBackground(const Ref<GameBackground>& gameBackground, bool showBackground) {
    if (!gameBackground || gameBackground == Game)
        return;
    // The old world is kept as the fallback for a failed upload.
    const Ref<GameBackground> previous = std::exchange(Game, gameBackground);
    updateDecorations();
    // While another background is on show, the new world is just noted; `goTo` picks up its
    // picture later through `getBackgroundTexture`.
    if (CurrBackground == GAME)
        return replacePicture(previous, showBackground);
    moveForegroundToBack();
    if (!showBackground)
        TimeMan::callAfterNextFrame([] { setVisibility(false); });
}

void Background::updateDecorations() {
    Midgrounds->update(Game);
    Foregrounds->removeChildren();
    // A world without a foreground texture leaves the container empty.
    if (const auto texture = Game->storeForegroundTexture())
        Foregrounds->addImage(texture);
}

// Only one picture is on the GPU at a time, so nothing shows until the new one is there.
void Background::replacePicture(const Ref<GameBackground>& fallback, bool showBackground) {
    // On the fallback round the old picture has already left `Backgrounds`, so its atlas is not
    // disposed a second time.
    if (BackgroundImg->parent() == Backgrounds) {
        BackgroundImg->removeFromParent();
        BackgroundImg->texture()->Atlas->dispose();
    }
    const auto onReady = [wanted = Game, fallback, showBackground] {
        const auto& atlas = wanted->backgroundTexture()->Atlas;
        // Another world was set while this one was uploading, so its atlas is given up and the
        // screen is left to the newer request.
        if (wanted != Game)
            return atlas->dispose();
        // The callback also runs after a failed upload, so the atlas itself is asked for the
        // result.
        if (!atlas->isUploaded(Singleton->stage()))
            return fallBackTo(fallback, showBackground);
        Backgrounds->removeChildren();
        BackgroundImg = Backgrounds->addChild(make<QuelImage>(wanted->backgroundTexture()));
        moveForegroundToBack();
        setVisibility(showBackground);
    };
    getGameBackgroundTexture()->Atlas->bind(Singleton->stage(), closure(onReady));
}

// When the fallback fails as well, the screen stays without a picture until the next change of world.
void Background::fallBackTo(const Ref<GameBackground>& fallback, bool showBackground) {
    if (!fallback)
        return;
    TimeMan::callAfterNextFrame(closure([failed = Game, fallback, showBackground] {
        // A world set during the wait loads its own picture, and the fallback must not overwrite
        // it.
        if (Game != failed)
            return;
        Game = fallback;
        updateDecorations();
        // Passing null as the next fallback limits this to one try: if B fails, A is tried, and if
        // A fails too, it ends there.
        replacePicture(nullptr, showBackground);
    }));
}

void Background::goTo(const std::string& background, Completion<> onDone) {
    Continuation = std::move(onDone);
    if (background == CurrBackground)
        return Continuation.finish();
    LastBackground = std::exchange(CurrBackground, background);
    BackgroundImg = Backgrounds->addChild(make<QuelImage>(getBackgroundTexture(background)));
    // The first picture has nothing to replace, so it needs no switch and completion does not wait
    // for an upload.
    if (!LastBackground)
        return Continuation.finish();

    // Without the underground on either side, the switch is just the removal of the old picture.
    Callback<> start = &endSwitch;
    // The pictures are stacked now, while child 0 is the old one; only the movement waits for the
    // upload.
    if (CurrBackground == UNDERGROUND || LastBackground == UNDERGROUND)
        start = closure([distance = stackForSlide(*Backgrounds->getChildAt(0).as<QuelImage>())] { slide(distance); });
    BackgroundImg->texture()->Atlas->bind(QuelStage::current(),
                                          closure([start] { TimeMan::callAfterNextFrame(start); }));
}

// Puts the transition strip and the new image below or above the old one, and answers how far all must move.
double Background::stackForSlide(QuelImage& oldImage) {
    // Index 1 puts the strip between the old picture and the new one, which was added last.
    const auto strip = Backgrounds->addChildAt(make<QuelImage>(Textures::UndergroundTransition, false), 1);
    const double stripHeight = strip->texture()->Height();
    const QuelTexture& arriving = *BackgroundImg->texture();
    // Downwards, with the old picture at y 0, both pictures 800 high, a strip of 100 and no
    // offsets: the strip goes to 800, the new picture to 900, and a distance of -900 brings it to
    // 0.
    if (CurrBackground == UNDERGROUND) {
        strip->setY(oldImage.y() + oldImage.texture()->Height() + oldImage.texture()->OffsetY);
        BackgroundImg->setY(strip->y() + stripHeight);
        return -(arriving.Height() + stripHeight);
    }
    strip->setY(-stripHeight);
    // Upwards, with a strip of 100, a height of 800 and an offset of 10, the picture starts at
    // -910 and moves by 910 to reach 0.
    BackgroundImg->setY(strip->y() - arriving.Height() - arriving.OffsetY);
    return -BackgroundImg->y();
}

void Background::slide(double distance) {
    moveForegroundToBack();
    const Easing curve = Power(CurrBackground == UNDERGROUND ? 0.5 : 1);
    std::vector<Ref<QuelElement>> moving = Backgrounds->children();
    moving.push_back(Midgrounds);
    for (const auto& element : moving) {
        // All elements move for the same time, so just the first one reports the end and
        // `endSwitch` runs once per slide.
        const Callback<> onEnd = element == moving.front() ? Callback<>(&endSwitch) : nullptr;
        GenericEaser::ease(element, TransitionTime * UNDERGROUND_TIME_MULTIPLIER, curve, onEnd)
            ->addProp("y", element->y(), element->y() + distance);
    }
}

void Background::endSwitch() {
    // The newest picture is the last child, so removing from the front leaves exactly that one.
    while (Backgrounds->numChildren() > 1)
        Backgrounds->removeChildAt(0);
    // The strip is disposed along with the underground picture, and only on leaving, since it
    // serves both directions.
    if (LastBackground == UNDERGROUND) {
        Textures::Underground->Atlas->dispose();
        Textures::UndergroundTransition->Atlas->dispose();
    }
    // The member is emptied before the callback runs, so a `goTo` made from inside it can set its
    // own.
    if (Continuation)
        TimeMan::callAfterNextFrame(std::exchange(Continuation, {}));
}

void Background::setVisibility(bool shown) {
    if (BackgroundImg)
        BackgroundImg->visible = shown;
}

Ref<QuelTexture> Background::getGameBackgroundTexture() {
    return Game ? Game->backgroundTexture() : nullptr;
}

Ref<QuelTexture> Background::getBackgroundTexture(std::string_view background) {
    if (background == UNDERGROUND)
        return Textures::Underground;
    if (background == UNDERGROUND_TRANSITION)
        return Textures::UndergroundTransition;
    // Other names, `GAME` among them, stand for the current world's picture, which is null before
    // a world is set.
    return getGameBackgroundTexture();
}

void Background::reparentForeground(const Ref<QuelElementContainer>& container) {
    // Translates the horizontal position into the new container's coordinates, so the foreground
    // does not jump sideways; its y is left as it was.
    if (const auto holder = Foregrounds->parent())
        Foregrounds->setX(container->globalToLocal(holder->localToGlobal(Foregrounds->position())).x);
    container->addChild(Foregrounds);
}

void Background::moveForegroundToBack() {
    // `init` makes `Midgrounds` invisible, so hanging the foreground there is what hides it.
    Midgrounds->addChild(Foregrounds)->setX(0);
}

void Background::addToForeground(const Ref<QuelElement>& element) {
    // Goes in at index 0, beneath what the layer already holds.
    Midgrounds->addChildAt(element, 0);
}

void Background::darken(double seconds) {
    if (Darken)
        return;
    Darken = addChild(make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0));
    // Cancels this element's own offset: at y 40 the sheet lies at -40.
    Darken->setY(-y());
    Darken->alpha = DARK_ALPHA;
    if (seconds > 0)
        darkening = GenericEaser::ease(Darken, seconds)->addProp("alpha", 0, DARK_ALPHA);
}

void Background::undarken(double seconds) {
    // `Darken` is cleared at once, so `darken` can lay a new sheet while this one is still fading.
    const Ref<QuelRect> sheet = std::exchange(Darken, nullptr);
    if (!sheet)
        return;
    // The fade-in has to end first, or two easers would set the same alpha. The fade-out then
    // starts from the alpha the sheet has at that point.
    if (darkening)
        darkening->terminate();
    if (seconds > 0)
        GenericEaser::ease(sheet, seconds, {}, {}, true)->addProp("alpha", sheet->alpha, 0);
    else
        sheet->removeFromParent();
}

} // namespace game_lib
