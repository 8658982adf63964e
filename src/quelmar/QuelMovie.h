// Plays a clip that was rasterised frame by frame, at most one frame per update.
#pragma once

#include "quelmar/QuelElement.h"

namespace zqf {
class UpdateEvent;
}

namespace quelmar {

class QuelTexture;
class QuelTextureAtlas;

// The frames of a movie, shared by all the elements that play it.
class QuelMovieDef : public Object {
public:
    QuelMovieDef(std::vector<Ref<QuelTexture>> frames, double frameRate, bool repeating = true);

    // Frees the GPU memory; a frame that is drawn later is uploaded again.
    void disposeTextures();

    std::vector<Ref<QuelTexture>> Frames;
    double FrameRate;
    double SecondsPerFrame;
    bool Repeating;
};

// Frames count from 0. It steps only while it is on a stage; at its end it sends Event::COMPLETE.
class QuelMovie : public QuelElement {
public:
    // A realtime movie goes on while the game is paused.
    explicit QuelMovie(const Ref<QuelMovieDef>& def, bool smoothing = true, bool realtime = false);

    // Without a function, the one set before stays.
    void play(const Callback<>& onComplete = {});
    void gotoAndPlay(int frame, const Callback<>& onComplete = {});
    void gotoAndStop(int frame);
    void stop();
    bool isPlaying() const { return Playing; }
    void setFunctionOnComplete(const Callback<>& onComplete = {});

    // Wraps round the frame count.
    void setFrame(int frame);
    int getCurrentFrame() const { return CurrFrameNumber; }
    QuelMovieDef* movieDef() const { return Def; }
    QuelTextureAtlas* atlas() const;

    void onFrameUpdate(const UpdateEvent& event);
    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& other) const override { return atlas() == &other; }
    QuelElement* hitTest(double x, double y) override;

protected:
    void bind() override;
    void dispose() override;

private:
    void updateListening(bool onStage);

    Ref<QuelMovieDef> Def;
    Ref<QuelTexture> CurrFrame;
    int CurrFrameNumber = 0;
    double FrameTime = 0;
    bool Smoothing;
    bool Realtime;
    bool Playing = true;
    // Called at every end, not only the first.
    Callback<> FunctionOnComplete;
    // Holds the function's target while the movie runs towards its end.
    Completion<> pendingCompletion;
};

} // namespace quelmar
