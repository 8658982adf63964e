// An animation of the named children of a clip. Their poses are sampled from the clip, or read from an ".anim" file.
#pragma once

#include "game_lib/animations/Animation.h"

namespace game_lib {

// The textures of one clip's parts by instance name, for animations that share them. Its owner disposes them.
using PartTextures = std::map<std::string, Ref<QuelTexture>>;
using PartElements = std::map<std::string, Ref<QuelElement>>;

struct SamplingOptions {
    // Each prepares the part of its name before it is rasterised.
    std::map<std::string, Callback<DisplayObject&>> instanceCallbacks = {};
    // Parts that are made elsewhere.
    PartElements instanceElements = {};
    // Whether to look for "animations/" + the class's name + ".anim". With that file, the parts arrive later.
    bool useDisk = true;
    bool finalizeWhenLoaded = true;
    std::shared_ptr<PartTextures> texturesDictionary = {};
};

// The parts exist from `constructed` on, which a subclass extends to work with them.
class InstanceNamedAnimation : public Animation {
public:
    using Names = std::vector<std::string>;

    // For development: every animation samples its clip, and writes its file to the cache folder.
    static inline bool WriteFile = false;

    // The first name lies at the bottom.
    InstanceNamedAnimation(const Ref<Clip>& clip, Names instanceNames, SamplingOptions options = {});

    void Cleanup() override;

protected:
    using Companions = std::vector<Ref<InstanceNamedAnimation>>;

    void constructed() override;
    // For an override of Play: true, with another try scheduled, while one of these is not finalized.
    bool waitsFor(const Companions& companions, const Completion<>& onStarted);

    std::vector<Ref<QuelTexture>> _texturesToDispose;

private:
    std::string fileName() const;
    void onFileRead(const std::optional<Bytes>& content);
    void sampleClip();
    bool readPoses(const Bytes& content);
    void buildImage(AnimationElement& element);

    // Held until the parts are built.
    Ref<Clip> clip;
    Names _instanceNames;
    SamplingOptions options;
};

} // namespace game_lib
