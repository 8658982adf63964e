/*
 * Steps through a shared list of textures as time passes and draws the current one. It gets
 * updates only while it is both playing and on a stage; play, stop, bind and dispose all go
 * through updateListening to keep that so. onFrameUpdate gathers time, moves on with setFrame, and
 * at the end of a movie that does not repeat stops it and reports the end.
 */
#include "quelmar/QuelMovie.h"

#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/TexturedDraw.h"
#include "zqf/TimeMan.h"

namespace quelmar {

QuelMovieDef::QuelMovieDef(std::vector<Ref<QuelTexture>> frames, double frameRate, bool repeating)
    : Frames(std::move(frames)), FrameRate(frameRate), SecondsPerFrame(1 / frameRate), Repeating(repeating) {}

void QuelMovieDef::disposeTextures() {
    for (const Ref<QuelTexture>& frame : Frames)
        frame->Atlas->dispose();
}

QuelMovie::QuelMovie(const Ref<QuelMovieDef>& def, bool smoothing, bool realtime)
    : Def(def), Smoothing(smoothing), Realtime(realtime) {
    // Gives CurrFrame a texture from the start, which atlas, render and hitTest rely on.
    setFrame(0);
}

void QuelMovie::play(const Callback<>& onComplete) {
    if (onComplete)
        FunctionOnComplete = onComplete;
    Playing = true;
    updateListening(currentStage());
}

void QuelMovie::gotoAndPlay(int frame, const Callback<>& onComplete) {
    setFrame(frame);
    play(onComplete);
}

void QuelMovie::gotoAndStop(int frame) {
    setFrame(frame);
    stop();
}

void QuelMovie::stop() {
    Playing = false;
    updateListening(currentStage());
}

void QuelMovie::setFunctionOnComplete(const Callback<>& onComplete) {
    FunctionOnComplete = onComplete;
    updateListening(currentStage());
}

void QuelMovie::setFrame(int frame) {
    const int count = static_cast<int>(Def->Frames.size());
    if (count == 0)
        throw Error("a movie needs at least one frame");
    // The remainder of a negative number is negative in C++, hence the second step: of 5 frames,
    // -1 gives (-1 + 5) % 5 = 4, and 7 gives 2.
    CurrFrameNumber = (frame % count + count) % count;
    CurrFrame = Def->Frames[CurrFrameNumber];
}

QuelTextureAtlas* QuelMovie::atlas() const {
    return CurrFrame->Atlas;
}

void QuelMovie::onFrameUpdate(const UpdateEvent& event) {
    if (!Playing)
        return;
    FrameTime += event.UpdateIdealDelta;
    if (FrameTime < Def->SecondsPerFrame)
        return;
    // The rest of the time counts towards the next frame: at 0.04 a frame, an update of 0.05
    // leaves 0.01.
    FrameTime -= Def->SecondsPerFrame;
    if (Def->Repeating || CurrFrameNumber + 1 < std::ssize(Def->Frames))
        return setFrame(CurrFrameNumber + 1);
    // Stopped before anyone is told, so that a listener or the function can call play again
    // without being undone.
    stop();
    dispatchEvent(Event::COMPLETE);
    FunctionOnComplete();
}

void QuelMovie::bind() {
    updateListening(true);
}

void QuelMovie::dispose() {
    updateListening(false);
}

void QuelMovie::updateListening(bool onStage) {
    if (Playing && onStage) {
        TimeMan::frameListen(method(this, &QuelMovie::onFrameUpdate), Realtime);
        pendingCompletion = FunctionOnComplete;
    } else {
        // Realtime has to be the same here as when listening began, which holds as it is set only
        // in the constructor.
        TimeMan::stopFrameListen(method(this, &QuelMovie::onFrameUpdate), Realtime);
        pendingCompletion = {};
    }
}

void QuelMovie::render(const Matrix& parentMatrix, double, double parentAlpha) {
    const QuelStage* target = currentStage();
    // Bound at each draw instead of once, since the next frame may lie in another atlas.
    const QuelTextureBinding* binding = target ? atlas()->bind(*target) : nullptr;
    if (!binding || !binding->TextureUploaded)
        return;
    const TexturedDraw draw{*this, *atlas(), *binding, parentAlpha * alpha, Smoothing};
    updateTintVectors(draw.alpha);
    if (draw.prepare(*target))
        draw.drawRegion(context(), *CurrFrame, getTransform(parentMatrix));
}

QuelElement* QuelMovie::hitTest(double x, double y) {
    return CurrFrame->getBounds().contains(x, y) ? this : nullptr;
}

} // namespace quelmar
