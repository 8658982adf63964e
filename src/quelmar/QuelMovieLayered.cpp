/*
 * Builds movies out of layers from a library description and plays them. init fills a registry
 * shared by all movies with textures and movie descriptions, and has to run before buildMovie or
 * buildDisplayForSymbol can find a name. An outermost movie on the stage listens for updates;
 * advanceTime picks the frame, updateFrame has the layers draw it, and the layers pass the time on
 * to the movies they show. Jumps by goTo use updateFrame too, with a time step of 0.
 */
#include "quelmar/QuelMovieLayered.h"

#include "quelmar/FileTextureSource.h"
#include "quelmar/Layer.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/TimeMan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace quelmar {

namespace {

// A texture, or else the description of a movie.
struct Symbol {
    Ref<QuelTexture> texture;
    Value movie;
};

// Textures and movies share one set of names, and a later entry replaces an earlier one of the
// same name.
std::map<std::string, Symbol> registry;

// Only a library whose movies contain each other gets this deep.
constexpr int MAX_NESTING = 32;
// Counts the movie constructors running inside one another. Scoped takes it back down even when
// one of them throws.
int nesting = 0;

// Sets a variable until the end of the scope, however it is left.
template <class T>
class Scoped {
public:
    Scoped(T& target, T value) : variable(target), previous(std::exchange(target, value)) {}
    ~Scoped() { variable = previous; }

private:
    T& variable;
    T previous;
};

void registerAtlas(const Value& json, double density) {
    const std::string path = "textures/" + json["file"].toString();
    const auto toURL = QuelMovieLayered::assetFilenameToURL;
    const auto atlas = make<QuelTextureAtlas>(make<FileTextureSource>(
        toURL ? toURL(path) : path, json["size"][0].toInt(), json["size"][1].toInt(), true, density, false));
    const Value textures = json["textures"];
    for (const Value& texture : textures.items()) {
        const std::string symbol = texture["symbol"].toString();
        const Value rect = texture["rect"];
        registry[symbol] = {
            atlas->addTexture(symbol, rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()), {}};
    }
}

// Gives the scale of the library's movies.
double registerTextureGroups(const Value& groups) {
    if (!groups.isList())
        throw Error("a movie library needs \"textureGroups\" or an atlas");
    double scale = 1;
    for (const Value& group : groups.items()) {
        const double density = group["scaleFactor"].toNumber();
        // Art made at twice the size, with a scaleFactor of 2, has its movies drawn at 0.5. With
        // several groups the last one's scale is given.
        scale = 1 / density;
        const Value atlases = group["atlases"];
        for (const Value& atlas : atlases.items())
            registerAtlas(atlas, density);
    }
    return scale;
}

} // namespace

void QuelMovieLayered::init(const Value& library, const Ref<QuelTextureAtlas>& atlas, double scale) {
    if (atlas) {
        for (const Ref<QuelTexture>& texture : atlas->SubTextures())
            registry[*atlas->lookupTextureName(*texture)] = {texture, {}};
        scale /= atlas->TextureSource->pixelDensity();
    } else {
        // Without an atlas the scale passed in is not used; the texture groups decide it.
        scale = registerTextureGroups(library["textureGroups"]);
    }
    const Value movies = library["movies"];
    for (const Value& movie : movies.items()) {
        // The constructor sees only the movie's own description, so the library's common values
        // are written into each.
        movie.set("frameRate", library["frameRate"].toUint());
        movie.set("scale", scale);
        registry[movie["id"].toString()] = {nullptr, movie};
    }
}

Ref<QuelMovieLayered> QuelMovieLayered::buildMovie(const std::string& name) {
    const auto entry = registry.find(name);
    if (entry == registry.end() || entry->second.texture)
        return nullptr;
    return make<QuelMovieLayered>(entry->second.movie);
}

Ref<QuelElement> QuelMovieLayered::buildDisplayForSymbol(const std::string& symbol) {
    const auto entry = registry.find(symbol);
    if (symbol.empty() || entry == registry.end())
        return make<QuelRect>(0, 0, 0);
    if (entry->second.texture)
        return make<QuelImage>(entry->second.texture);
    return buildMovie(symbol);
}

QuelMovieLayered::QuelMovieLayered(const Value& movie)
    : _frameRate(movie["frameRate"].toNumber()), _scale(movie["scale"].toNumber()) {
    name = movie["id"].toString();
    const Value layers = movie["layers"];
    if (!layers.isList())
        throw Error("movie " + name + " has no layers");
    if (nesting >= MAX_NESTING)
        throw Error("movie " + name + " contains itself");
    const Scoped deeper(nesting, nesting + 1);
    for (const Value& layer : layers.items()) {
        _layers.push_back(std::make_unique<Layer>(*this, layer));
        _numFrames = std::max(_numFrames, _layers.back()->numFrames());
    }

    const Layer* mask = nullptr;
    // Going from the last layer to the first, a mask applies to the layers before it in the list,
    // up to the next mask. In the order A, mask, B, layer A is masked and B is not.
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer) {
        if ((*layer)->isMask())
            mask = layer->get();
        else
            (*layer)->setMask(mask);
    }
    _duration = _numFrames / _frameRate;
    updateFrame(0, 0);
}

QuelMovieLayered::~QuelMovieLayered() = default;

QuelMovieLayered* QuelMovieLayered::loop() {
    return stopAt(NO_FRAME)->setState(PLAYING);
}

QuelMovieLayered* QuelMovieLayered::goTo(int frame) {
    updateFrame(frame, 0);
    return this;
}

QuelMovieLayered* QuelMovieLayered::stopAt(int frame) {
    _stopFrame = frame;
    return this;
}

QuelMovieLayered* QuelMovieLayered::play() {
    // A movie already on its stop frame stays there; loop, or another stopAt, lets it go on.
    return setState(_frame == _stopFrame ? STOPPED : PLAYING);
}

QuelMovieLayered* QuelMovieLayered::stop() {
    return setState(STOPPED);
}

QuelMovieLayered* QuelMovieLayered::playChildrenOnly() {
    return setState(PLAYING_CHILDREN_ONLY);
}

QuelMovieLayered* QuelMovieLayered::setState(State state) {
    _state = state;
    return this;
}

QuelMovieLayered* QuelMovieLayered::callOnStop(const Callback<>& callback) {
    _onStopCallback = callback;
    if (stage())
        pendingStop = callback;
    return this;
}

void QuelMovieLayered::advanceTime(double dt) {
    // The skip lasts for one call, and is used up even while the movie is stopped, because the
    // exchange is evaluated first.
    if (std::exchange(_skipAdvanceTime, false) || _state == STOPPED)
        return;
    if (_state == PLAYING && _numFrames > 1 && _frameRate > 0)
        advanceFrame(dt);
    // Reached also when only the children play, or when the movie has a single frame, so nested
    // movies go on while this one's frame stands still.
    for (const auto& layer : _layers)
        layer->advanceTime(dt);
}

void QuelMovieLayered::advanceFrame(double dt) {
    const double played = _playTime + dt;
    _playTime = std::fmod(played, _duration);
    int next = std::clamp(toInt(std::floor(_playTime * _frameRate)), 0, _numFrames - 1);
    if (_stopFrame != NO_FRAME) {
        // With 10 frames, going from frame 8 to stop frame 2 takes 2 - 8 + 10 = 4 steps. The time
        // before wrapping is compared, so a stop frame beyond the end is not missed: at 10 frames
        // a second, 1.25 s gives 12.5 - 8, cut to 4, and the movie stops.
        const int framesToGo = _stopFrame - _frame + (_frame <= _stopFrame ? 0 : _numFrames);
        if (toInt(played * _frameRate - _frame) >= framesToGo) {
            _state = STOPPED;
            next = _stopFrame;
            // Called before the stop frame is drawn, so the callback still finds the movie on its
            // earlier frame.
            _onStopCallback();
        }
    }
    updateFrame(next, dt);
}

void QuelMovieLayered::updateFrame(int frame, double dt) {
    if (frame < 0 || frame >= _numFrames)
        throw Error(fmt::format("Invalid frame [frame={} validRange=0-{}]", frame, _numFrames - 1));
    // A request that comes while the layers are drawing waits until they are done. Only the last
    // such request is kept.
    if (_isUpdatingFrame) {
        _pendingFrame = frame;
        return;
    }
    if (frame != _frame) {
        const Scoped updating(_isUpdatingFrame, true);
        // A lower frame means a wrap or a jump back. A step as long as the whole movie has also
        // looped, even if it lands on a later frame. The layers must hear of it before they draw.
        if (dt >= _duration || frame < _frame)
            for (const auto& layer : _layers)
                layer->movieLooped();
        for (const auto& layer : _layers)
            layer->drawFrame(frame);
    }
    // A jump sets the clock to the start of its frame, such as 12 / 24 = 0.5 s, while normal play
    // keeps the fraction already gathered.
    if (dt <= 0 && _frameRate > 0)
        _playTime = frame / _frameRate;
    _frame = frame;
    // The exchange clears the request before the call, which would otherwise repeat without end.
    if (_pendingFrame != NO_FRAME)
        updateFrame(std::exchange(_pendingFrame, NO_FRAME), 0);
}

void QuelMovieLayered::onFrameUpdate(const UpdateEvent& event) {
    advanceTime(event.UpdateIdealDelta);
}

Layer* QuelMovieLayered::getLayer(std::string_view layerName) const {
    const auto layer = std::ranges::find(_layers, layerName, &Layer::name);
    return layer == _layers.end() ? nullptr : layer->get();
}

// A name that no layer has is ignored; of several layers with the same name, the first is used.
void QuelMovieLayered::setDisplay(std::string_view layerName, int keyframe, const Ref<QuelElement>& element) {
    if (Layer* layer = getLayer(layerName))
        layer->setDisplay(keyframe, element);
}

void QuelMovieLayered::setDisplayAllFrames(std::string_view layerName, const Ref<QuelElement>& element) {
    if (Layer* layer = getLayer(layerName))
        layer->setDisplayAllFrames(element);
}

void QuelMovieLayered::bind() {
    QuelElementContainer::bind();
    // Catches up on a callback set while off the stage, when callOnStop does not fill pendingStop.
    pendingStop = _onStopCallback;
    // A nested movie is advanced by the layer that shows it.
    if (!parent().as<QuelMovieLayered>())
        TimeMan::frameListen(method(this, &QuelMovieLayered::onFrameUpdate));
}

void QuelMovieLayered::dispose() {
    // Undoes the steps of bind in reverse order, so updates end before the children are disposed.
    TimeMan::stopFrameListen(method(this, &QuelMovieLayered::onFrameUpdate));
    pendingStop = {};
    QuelElementContainer::dispose();
}

} // namespace quelmar
