// One layer of a QuelMovieLayered: its keyframes and the elements that they show.
#pragma once

#include "quelmar/Prelude.h"

namespace quelmar {

class QuelElement;
class QuelMovieLayered;

struct KeyFrame {
    // The scale multiplies the place and the pivot.
    KeyFrame(const Value& json, double scale);

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double skewX = 0;
    double skewY = 0;
    double alpha = 1;
    double pivotX = 0;
    double pivotY = 0;
    bool tweened = true;
    double ease = 0;
    int64_t index = 0;
    int64_t duration = 0;
    std::string symbol;
};

class Layer {
public:
    // Adds every element that the layer can show to the movie.
    Layer(QuelMovieLayered& movie, const Value& json);

    const std::string& name() const { return _name; }
    int numFrames() const { return _numFrames; }
    bool isMask() const { return _name.starts_with("mask"); }
    void setMask(const Layer* mask);

    void setDisplay(int keyframe, const Ref<QuelElement>& element);
    void setDisplayAllFrames(const Ref<QuelElement>& element);

    void movieLooped();
    void advanceTime(double dt);
    void drawFrame(int frame);

private:
    void applyMask(const Ref<QuelElement>& display) const;
    void replaceDisplay(size_t keyframe, const Ref<QuelElement>& element);
    void switchDisplay(const Ref<QuelElement>& display);
    void placeDisplay(int frame);

    QuelMovieLayered& _movie;
    std::string _name;
    std::vector<KeyFrame> _keyframes;
    int _numFrames;
    // One for each keyframe; empty when no keyframe names a symbol.
    std::vector<Ref<QuelElement>> _displays;
    Ref<QuelElement> _currentDisplay;
    size_t _keyframeIdx = 0;
    bool _needsKeyframeUpdate = false;
    const Layer* _mask = nullptr;
};

} // namespace quelmar
