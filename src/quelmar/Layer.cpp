/*
 * Plays one layer of a movie by choosing which element to show for a frame and where to put it.
 * The constructor builds the displays, one entry for each keyframe, and adds them to the movie.
 * drawFrame moves _keyframeIdx to the keyframe that holds the frame, switchDisplay swaps the shown
 * element where it differs, and placeDisplay sets its transform. The search only goes forward, so
 * movieLooped must come before drawing an earlier frame.
 */
#include "quelmar/Layer.h"

#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovieLayered.h"
#include "quelmar/QuelUtils.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// A missing pair leaves both numbers as they were, which keeps the defaults of KeyFrame.
void readPair(const Value& pair, double factor, double& first, double& second) {
    if (pair.isNil())
        return;
    first = pair[0].toNumber() * factor;
    second = pair[1].toNumber() * factor;
}

double eased(double fraction, double ease) {
    const double curve = ease < 0 ? 1 - (1 - fraction) * (1 - fraction) : fraction * fraction;
    return std::abs(ease) * curve + (1 - std::abs(ease)) * fraction;
}

} // namespace

KeyFrame::KeyFrame(const Value& json, double scale)
    : index(json["index"].toUint()), duration(json["duration"].toUint()) {
    readPair(json["loc"], scale, x, y);
    readPair(json["scale"], 1, scaleX, scaleY);
    readPair(json["skew"], 1, skewX, skewY);
    readPair(json["pivot"], scale, pivotX, pivotY);
    if (json.has("alpha"))
        alpha = json["alpha"].toNumber();
    if (json.has("ease"))
        ease = json["ease"].toNumber();
    if (json.has("tweened"))
        tweened = json["tweened"].toBool();
    if (!json["ref"].isNil())
        symbol = json["ref"].toString();
}

Layer::Layer(QuelMovieLayered& movie, const Value& json) : _movie(movie), _name(json["name"].toString()) {
    const Value keyframes = json["keyframes"];
    for (const Value& keyframe : keyframes.items())
        _keyframes.emplace_back(keyframe, movie.movieScale());
    if (_keyframes.empty())
        throw Error("layer " + _name + " of movie " + movie.name + " has no keyframes");
    // Relies on the keyframes being in order of index. A last keyframe at 20 that lasts 5 gives 25
    // frames, 0 to 24.
    _numFrames = static_cast<int>(_keyframes.back().index + _keyframes.back().duration);

    // With no symbol at all, one empty display stands in and _displays stays empty, which makes
    // drawFrame and setDisplay do nothing.
    if (std::ranges::all_of(_keyframes, [](const KeyFrame& keyframe) { return keyframe.symbol.empty(); })) {
        _currentDisplay = QuelMovieLayered::buildDisplayForSymbol("");
        movie.addChild(_currentDisplay);
    } else {
        for (size_t i = 0; i < _keyframes.size(); ++i) {
            // Only direct neighbours share an element: the symbols A, A, B, A make three elements,
            // not two.
            const bool shared = i > 0 && _keyframes[i].symbol == _keyframes[i - 1].symbol;
            _displays.push_back(shared ? _displays.back()
                                       : QuelMovieLayered::buildDisplayForSymbol(_keyframes[i].symbol));
            _displays.back()->visible = false;
            if (!shared)
                movie.addChild(_displays.back());
        }
        _currentDisplay = _displays.front();
        _currentDisplay->visible = !isMask();
    }
    _currentDisplay->name = _name;
}

void Layer::setMask(const Layer* mask) {
    _mask = mask;
    applyMask(_currentDisplay);
}

void Layer::applyMask(const Ref<QuelElement>& display) const {
    QuelUtils::applyMask(display, _mask ? _mask->_currentDisplay.as<QuelImage>() : nullptr);
}

void Layer::setDisplay(int keyframe, const Ref<QuelElement>& element) {
    if (keyframe >= 0 && keyframe < std::ssize(_displays))
        replaceDisplay(keyframe, element);
}

void Layer::setDisplayAllFrames(const Ref<QuelElement>& element) {
    for (size_t i = 0; i < _displays.size(); ++i)
        replaceDisplay(i, element);
    if (_mask && !_displays.empty())
        applyMask(element);
}

void Layer::replaceDisplay(size_t keyframe, const Ref<QuelElement>& element) {
    element->visible = false;
    _needsKeyframeUpdate = true;
    const Ref<QuelElement> replaced = std::exchange(_displays[keyframe], element);
    if (replaced == element || replaced->parent() != &_movie)
        return;
    // The count is 1 only at the first keyframe to take the element, so an element set on several
    // keyframes is moved once. It takes the place of the one it replaces, which keeps the layer's
    // depth in the movie. It leaves its old parent first, since that can shift the index looked up
    // next.
    if (std::ranges::count(_displays, element) == 1) {
        element->removeFromParent();
        _movie.addChildAt(element, _movie.getChildIndex(replaced));
    }
    // Neighbouring keyframes of the same symbol may still show it.
    if (std::ranges::count(_displays, replaced) == 0)
        _movie.removeChild(replaced);
}

void Layer::movieLooped() {
    _keyframeIdx = 0;
    _needsKeyframeUpdate = true;
}

void Layer::advanceTime(double dt) {
    if (const auto nested = _currentDisplay.as<QuelMovieLayered>())
        nested->advanceTime(dt);
}

void Layer::drawFrame(int frame) {
    if (_displays.empty())
        return;
    // A layer shorter than its movie is hidden for the remaining frames.
    if (frame >= _numFrames) {
        _currentDisplay->visible = false;
        _keyframeIdx = _keyframes.size() - 1;
        _needsKeyframeUpdate = true;
        return;
    }
    // A loop, because one call may skip past several short keyframes.
    while (_keyframeIdx + 1 < _keyframes.size() && _keyframes[_keyframeIdx + 1].index <= frame) {
        ++_keyframeIdx;
        _needsKeyframeUpdate = true;
    }
    if (std::exchange(_needsKeyframeUpdate, false) && _displays[_keyframeIdx] != _currentDisplay)
        switchDisplay(_displays[_keyframeIdx]);
    placeDisplay(frame);
}

// The layer's name moves along, so that of its displays only the shown one bears it. A nested
// movie starts again from frame 0 each time it is switched to.
void Layer::switchDisplay(const Ref<QuelElement>& display) {
    _currentDisplay->name.clear();
    _currentDisplay->visible = false;
    if (const auto nested = display.as<QuelMovieLayered>())
        nested->goTo(0)->setSkipAdvanceTime(true);
    _currentDisplay = display;
    display->name = _name;
    applyMask(display);
}

void Layer::placeDisplay(int frame) {
    const KeyFrame& from = _keyframes[_keyframeIdx];
    // The last keyframe has nothing to move towards and holds still, and a duration of 0 must not
    // become a divisor.
    const bool tweening =
        from.tweened && frame > from.index && from.duration > 0 && _keyframeIdx + 1 < _keyframes.size();
    const KeyFrame& to = tweening ? _keyframes[_keyframeIdx + 1] : from;
    // With a keyframe at 10 that lasts 10 and no ease, frame 15 gives 0.5, so an x going from 0 to
    // 100 stands at 50.
    const double fraction = tweening ? eased(double(frame - from.index) / double(from.duration), from.ease) : 0;
    const auto value = [&](double KeyFrame::*member) { return std::lerp(from.*member, to.*member, fraction); };

    QuelElement& display = *_currentDisplay;
    display.setX(value(&KeyFrame::x));
    display.setY(value(&KeyFrame::y));
    display.setScaleX(value(&KeyFrame::scaleX));
    display.setScaleY(value(&KeyFrame::scaleY));
    display.setSkewX(value(&KeyFrame::skewX));
    display.setSkewY(value(&KeyFrame::skewY));
    display.alpha = value(&KeyFrame::alpha);
    // The pivot is not interpolated: it jumps when the next keyframe begins.
    display.setOffsetX(from.pivotX);
    display.setOffsetY(from.pivotY);
    // A mask layer's display stays hidden, as it serves only to shape other layers.
    display.visible = !isMask();
}

} // namespace quelmar
