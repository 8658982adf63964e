// The ambient animations of one map type, in five layers that interleave with the map's art and pins.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/animations/AnimationElement.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/Clip.h"

#include <array>
#include <map>

namespace game_lib {

class Animation;
class AnimationTemplate;
class MapAnimation;
class MapAnimationSpawner;

class MapAnimationGroup : public Object {
public:
    enum Layer { LAYER_UNDERWATER, LAYER_BOTTOM, LAYER_MID, LAYER_TOP, LAYER_STATIONARY_TOP, NUM_LAYERS };
    using Layers = std::array<Ref<QuelElementContainer>, NUM_LAYERS>;

    // A type without a stage of its own gets a test animation.
    static Ref<MapAnimationGroup> GetAnimationGroupForMapType(const std::string& mapType);

    // Records where the named children of the clip stand.
    explicit MapAnimationGroup(std::string name, const Ref<Clip>& clip = nullptr,
                               const std::vector<std::string>& instanceNames = {});

    // Where the layers that scroll are put when they are handed over.
    Point offset;

    const std::string& getName() const { return _name; }
    void setLayer(int index, const Ref<QuelElementContainer>& container);

    virtual void load() { loadMasks(); }
    virtual void start();
    void pause();
    // Also cleans up: a stopped group does not start again.
    void stop();
    // Safe to repeat.
    virtual void cleanup();

    void setElementMatrix(QuelElement& element, const std::string& instanceName) const;
    std::optional<AnimationFrameInfo> getMatrixForIndex(const std::string& instanceName) const;

    void addSpawner(const Ref<MapAnimationSpawner>& spawner) { _spawners.push_back(spawner); }
    void removeSpawner(const Ref<MapAnimationSpawner>& spawner) { std::erase(_spawners, spawner); }
    void addAnimation(const Ref<Animation>& animation, const std::string& instanceName = {}, int layer = LAYER_TOP);
    void removeAnimation(Ref<Animation> animation);
    void addMapAnimation(const Ref<MapAnimation>& animation, int layer = LAYER_TOP);
    void removeMapAnimation(Ref<MapAnimation> animation);
    // Those of one library clip share their textures and poses.
    Ref<Animation> getAutoAnimation(const std::string& clipName);

protected:
    Ref<QuelElementContainer> getLayer(int index) const;
    // A mask is a piece of scenery that is drawn again, so that animations of lower layers pass behind it.
    void loadMask(const Clip& clip, const std::string& instanceName, int layer = LAYER_MID);
    void loadMasks();

private:
    void addToLayer(QuelElement* element, int index) const;

    std::string _name;
    Layers layers;
    std::array<std::map<std::string, Ref<QuelTexture>>, LAYER_STATIONARY_TOP> maskTextures;
    std::vector<Ref<MapAnimation>> _mapAnimations;
    std::vector<Ref<Animation>> _animations;
    std::vector<Ref<MapAnimationSpawner>> _spawners;
    std::map<std::string, AnimationFrameInfo> _matrixes;
    std::map<std::string, Ref<AnimationTemplate>> _templateDictionary;
};

} // namespace game_lib
