// Plays a keyframe animation of a registered library: a stack of layers that place and tween textures and movies.
#pragma once

#include "quelmar/QuelElementContainer.h"

#include <memory>

namespace zqf {
class UpdateEvent;
}

namespace quelmar {

class Layer;
class QuelTextureAtlas;

// Frames count from 0. A new movie loops as soon as it is on a stage.
class QuelMovieLayered : public QuelElementContainer {
public:
    static constexpr int NO_FRAME = -1;
    enum State { STOPPED, PLAYING_CHILDREN_ONLY, PLAYING };

    // Gives the address of an image that a library names; the asset service installs it.
    static inline std::string (*assetFilenameToURL)(const std::string& path) = nullptr;

    // Registers the movies of a library document, with the textures of the atlas or else of the document's own atlases.
    static void init(const Value& library, const Ref<QuelTextureAtlas>& atlas = nullptr, double scale = 1);
    // Null when no such movie is registered.
    static Ref<QuelMovieLayered> buildMovie(const std::string& name);
    // An unknown symbol gives an empty rectangle.
    static Ref<QuelElement> buildDisplayForSymbol(const std::string& symbol);

    explicit QuelMovieLayered(const Value& movie);
    ~QuelMovieLayered() override;

    QuelMovieLayered* loop();
    QuelMovieLayered* playOnce() { return playTo(_numFrames - 1); }
    QuelMovieLayered* playTo(int frame) { return stopAt(frame)->play(); }
    // Throws for a frame that the movie lacks.
    QuelMovieLayered* goTo(int frame);
    QuelMovieLayered* stopAt(int frame);
    QuelMovieLayered* play();
    QuelMovieLayered* stop();
    QuelMovieLayered* playChildrenOnly();
    // Called each time that playing reaches the stop frame.
    QuelMovieLayered* callOnStop(const Callback<>& callback);

    void advanceTime(double dt);
    void onFrameUpdate(const UpdateEvent& event);
    void setSkipAdvanceTime(bool skip) { _skipAdvanceTime = skip; }

    int frame() const { return _frame; }
    int numFrames() const { return _numFrames; }
    double movieScale() const { return _scale; }
    bool isPlaying() const { return _state == PLAYING; }

    Layer* getLayer(std::string_view name) const;
    // The element shows from the next change of frame.
    void setDisplay(std::string_view layerName, int keyframe, const Ref<QuelElement>& element);
    void setDisplayAllFrames(std::string_view layerName, const Ref<QuelElement>& element);

protected:
    void bind() override;
    void dispose() override;

private:
    QuelMovieLayered* setState(State state);
    void advanceFrame(double dt);
    void updateFrame(int frame, double dt);

    double _frameRate;
    double _scale;
    std::vector<std::unique_ptr<Layer>> _layers;
    int _numFrames = 1;
    double _duration = 0;
    int _frame = NO_FRAME;
    double _playTime = 0;
    State _state = PLAYING;
    int _stopFrame = NO_FRAME;
    Callback<> _onStopCallback;
    // Holds the callback's target while the movie is on a stage.
    Completion<> pendingStop;
    bool _skipAdvanceTime = false;
    bool _isUpdatingFrame = false;
    int _pendingFrame = NO_FRAME;
};

} // namespace quelmar
