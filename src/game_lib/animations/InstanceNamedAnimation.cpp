/*
 * Turns the named children of a clip into animation elements with poses and images. `constructed`
 * asks for the stored pose file or goes straight on, and both ways meet in `onFileRead`, which
 * decodes the poses or samples them from the clip, builds the images and then lets go of the clip.
 * Until then the clip is the working state that sampling and rasterising move from frame to frame.
 */
#include "game_lib/animations/InstanceNamedAnimation.h"

#include "game_lib/animations/AnimationFile.h"
#include "game_lib/assets/GameAssets.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

InstanceNamedAnimation::InstanceNamedAnimation(const Ref<Clip>& clip, Names instanceNames, SamplingOptions options)
    : clip(clip), _instanceNames(std::move(instanceNames)), options(std::move(options)) {
    name = clip->libraryName();
    interactive = false;
    Util::stopAll(clip);
}

void InstanceNamedAnimation::constructed() {
    if (options.useDisk && !WriteFile)
        GameAssets::getBinaryAsset(fileName(), method(this, &InstanceNamedAnimation::onFileRead));
    else
        onFileRead(std::nullopt);
}

std::string InstanceNamedAnimation::fileName() const {
    return "animations/" + className() + ".anim";
}

void InstanceNamedAnimation::onFileRead(const std::optional<Bytes>& content) {
    if (!clip)
        return; // cleaned up meanwhile
    // Comes first because `sampleClip` loops up to this number.
    SetNumberOfFrames(clip->totalFrames());
    // Sampling is the fallback both for an absent file and for one that does not decode.
    if (!content || !readPoses(*content))
        sampleClip();
    for (const auto& element : _animationElements)
        buildImage(*element);
    addElementImages();
    clip = nullptr;
    if (options.finalizeWhenLoaded)
        Finalize();
}

bool InstanceNamedAnimation::readPoses(const Bytes& content) {
    try {
        // When `decode` throws, the assignment does not happen, so `sampleClip` does not start
        // from half-read poses.
        _animationElements = animation_file::decode(content);
        return true;
    } catch (const Error& error) {
        Console::error("Exception caught: " + error.message());
        return false;
    }
}

void InstanceNamedAnimation::sampleClip() {
    for (const std::string& instanceName : _instanceNames) {
        const auto element = make<AnimationElement>(instanceName);
        if (const auto ready = options.instanceElements.find(instanceName); ready != options.instanceElements.end())
            element->setQuelElement(ready->second);
        AddAnimationElement(element);
    }
    // Clip frames count from 1, so the last one is included.
    for (int frame = 1; frame <= GetNumberOfFrames(); ++frame) {
        clip->gotoAndStop(frame);
        for (const auto& element : _animationElements) {
            const DisplayObject* child = clip->member(element->getInstanceName());
            if (!child)
                continue;
            element->addFrame(frame, child);
            // Remembers where the child first turns up, for `buildImage` to rasterise it there. A
            // child absent from frames 1 to 4 gets 5.
            if (!element->isInitialized() && element->getFirstFrame() == AnimationElement::NONE)
                element->setFirstFrame(frame);
        }
    }
    if (WriteFile)
        files::write(files::storagePath(fileName()), animation_file::encode(_animationElements));
}

// A shared texture wins, even over an element that is already initialized. Without one, an
// initialized element stays as it is, and a name that was not found on any frame gets no image.
void InstanceNamedAnimation::buildImage(AnimationElement& element) {
    const std::string& instanceName = element.getInstanceName();
    const auto& shared = options.texturesDictionary;
    if (shared && shared->contains(instanceName))
        return element.setQuelElement(make<QuelImage>(shared->at(instanceName)));
    if (element.isInitialized() || element.getFirstFrame() == AnimationElement::NONE)
        return;

    clip->gotoAndStop(element.getFirstFrame());
    DisplayObject* child = clip->member(instanceName);
    if (!child)
        return;
    // Runs before rasterising, so that what it changes on the child shows in the image.
    options.instanceCallbacks[instanceName](*child);
    const auto image = make<QuelImage>(AnimationElement::rasterise(child));
    image->name = instanceName;
    element.setQuelElement(image);
    // A texture put in the dictionary belongs to the dictionary's owner; the others are disposed
    // in `Cleanup`.
    if (shared)
        (*shared)[instanceName] = image->texture();
    else
        _texturesToDispose.push_back(image->texture());
}

void InstanceNamedAnimation::Cleanup() {
    clip = nullptr;
    // The list is emptied by the exchange, so a second `Cleanup` finds no texture to dispose
    // again.
    for (const auto& texture : std::exchange(_texturesToDispose, {}))
        texture->Atlas->dispose();
    Animation::Cleanup();
}

// The retry calls `Play` again, whose override is expected to ask here once more, so the wait
// repeats every 0.1 seconds. With no companions the answer is false at once.
bool InstanceNamedAnimation::waitsFor(const Companions& companions, const Completion<>& onStarted) {
    constexpr double RETRY_TIME = 0.1;
    if (std::all_of(companions.begin(), companions.end(), [](const auto& each) { return each->getFinalized(); }))
        return false;
    TimeMan::callAfter(closure(this, [this, onStarted] { Play(onStarted); }), RETRY_TIME);
    return true;
}

} // namespace game_lib
