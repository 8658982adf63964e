/*
 * Holds what moves on the map of one type: map animations, plain animations, spawners and redrawn
 * masks, placed in layer containers that the group is handed. The map type picks the group and its
 * offset, which setLayer then uses. Setting the layers has to come before load, because an element
 * added to an unset layer is silently dropped. Poses recorded from the stage clip at construction
 * are looked up by instance name later, to place masks and animations. stop ends in cleanup, which
 * empties the lists and the layers.
 */
#include "game_lib/map/animations/MapAnimationGroup.h"

#include "game_lib/animations/AnimationTemplate.h"
#include "game_lib/animations/AutoAnimation.h"
#include "game_lib/map/animations/MapAnimation.h"
#include "game_lib/map/animations/MapAnimationSpawner.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

struct StageGroup {
    std::string_view mapType;
    const char* clip;
    Point offset;
    int numSheens = 0;
};

constexpr StageGroup STAGE_GROUPS[] = {
    {"stage1", "ma_stage1_map", {-512, -767.95}},   {"stage2", "ma_stage2_map", {-511.95, -682.75}},
    {"stage3", "ma_stage3_map", {-512, -767.95}},   {"stage4", "ma_stage4_map", {-512, -767.9}},
    {"stage5", "ma_stage5_map", {-512, -767.95}},   {"stage6", "ma_stage6_map", {-511.95, -768}, 21},
    {"stage7", "ma_stage7_map", {-512, -768}},      {"stage8", "ma_stage8_map", {-511.95, -768}},
    {"stage9", "ma_stage9_map", {-512, -768}},      {"stage10", "ma_hol_map", {-511.05, -767.95}},
    {"stage11", "ma_stage11_map", {-512, -767.95}},
};

// Stands in for a map type with no row in the table. It is built without a clip, so it records no
// poses.
class MapAnimationGroupDebug : public MapAnimationGroup {
public:
    using MapAnimationGroup::MapAnimationGroup;

    void load() override {
        addMapAnimation(make<TestMapAnimation>(getName()));
        MapAnimationGroup::load();
    }
};

} // namespace

Ref<MapAnimationGroup> MapAnimationGroup::GetAnimationGroupForMapType(const std::string& mapType) {
    for (const StageGroup& stage : STAGE_GROUPS) {
        if (stage.mapType != mapType)
            continue;
        std::vector<std::string> names;
        // For stage6, with 21 sheens, this gives inst_sheen1 to inst_sheen21; a row with 0 skips
        // the loop and records no poses.
        for (int sheen = 1; sheen <= stage.numSheens; ++sheen)
            names.push_back(fmt::format("inst_sheen{}", sheen));
        const auto group = make<MapAnimationGroup>(mapType, clips::createStopped(stage.clip), names);
        // Set before the group is handed out, since setLayer reads it once and does not move the
        // container again.
        group->offset = stage.offset;
        return group;
    }
    return make<MapAnimationGroupDebug>(mapType);
}

MapAnimationGroup::MapAnimationGroup(std::string name, const Ref<Clip>& clip,
                                     const std::vector<std::string>& instanceNames)
    : _name(std::move(name)) {
    if (!clip)
        return;
    Util::stopAll(clip);
    for (const std::string& instanceName : instanceNames) {
        if (const DisplayObject* child = clip->find(instanceName))
            _matrixes[instanceName] = AnimationFrameInfo(child);
        else
            trace("Could not find instance " + instanceName);
    }
}

// The stationary layer sits at the origin while the others take the group's offset. An index
// outside the array makes at() throw.
void MapAnimationGroup::setLayer(int index, const Ref<QuelElementContainer>& container) {
    container->setPosition(index == LAYER_STATIONARY_TOP ? Point{} : offset);
    layers.at(index) = container;
}

// Null stands both for an index out of range and for a layer that is not set, so callers need just
// one check.
Ref<QuelElementContainer> MapAnimationGroup::getLayer(int index) const {
    return index >= 0 && index < NUM_LAYERS ? layers[index] : nullptr;
}

void MapAnimationGroup::addToLayer(QuelElement* element, int index) const {
    if (const auto layer = getLayer(index))
        layer->addChild(element);
}

// The texture waits under its layer and name until loadMasks draws it, so this has to run before
// the base load. Layers 0 to 3 can hold masks; for another index nothing is stored.
void MapAnimationGroup::loadMask(const Clip& clip, const std::string& instanceName, int layer) {
    DisplayObject* piece = clip.find(instanceName);
    if (!piece)
        return trace("Unable to find mask " + instanceName);
    if (layer >= 0 && layer < LAYER_STATIONARY_TOP)
        maskTextures[layer][instanceName] = AnimationElement::rasterise(piece);
}

void MapAnimationGroup::loadMasks() {
    for (int layer = 0; layer < LAYER_STATIONARY_TOP; ++layer) {
        // The map iterates by key, so masks that share a layer are stacked in the order of their
        // names. Each needs a pose recorded under the same name, or it is added without being
        // placed.
        for (const auto& [instanceName, texture] : maskTextures[layer]) {
            const auto image = make<QuelImage>(texture);
            setElementMatrix(*image, instanceName);
            addToLayer(image, layer);
        }
    }
}

std::optional<AnimationFrameInfo> MapAnimationGroup::getMatrixForIndex(const std::string& instanceName) const {
    const auto found = _matrixes.find(instanceName);
    return found == _matrixes.end() ? std::nullopt : std::optional(found->second);
}

void MapAnimationGroup::setElementMatrix(QuelElement& element, const std::string& instanceName) const {
    if (const auto pose = getMatrixForIndex(instanceName))
        element.applyMatrix2DValues(pose->a, pose->b, pose->c, pose->d, pose->tx, pose->ty);
    else
        trace("Could not find element info for name " + instanceName);
}

// These three go through copies, since an animation that completes leaves the list.
void MapAnimationGroup::start() {
    for (const Ref<MapAnimation>& animation : std::vector(_mapAnimations))
        animation->start();
    for (const Ref<MapAnimationSpawner>& spawner : _spawners)
        spawner->start();
}

void MapAnimationGroup::pause() {
    for (const Ref<MapAnimation>& animation : std::vector(_mapAnimations))
        animation->pause();
    for (const Ref<MapAnimationSpawner>& spawner : _spawners)
        spawner->pause();
}

void MapAnimationGroup::stop() {
    for (const Ref<MapAnimation>& animation : std::vector(_mapAnimations))
        animation->stop();
    for (const Ref<MapAnimationSpawner>& spawner : _spawners)
        spawner->stop();
    cleanup();
}

void MapAnimationGroup::cleanup() {
    // Here and below, a list is emptied before its elements are cleaned up, so a repeated call
    // finds nothing left, and an element that gets removed meanwhile does not disturb the loop.
    for (const Ref<MapAnimation>& animation : std::exchange(_mapAnimations, {}))
        animation->cleanup();
    for (const Ref<Animation>& animation : std::exchange(_animations, {}))
        animation->Cleanup();
    for (const Ref<MapAnimationSpawner>& spawner : std::exchange(_spawners, {}))
        spawner->cleanup();
    for (auto& masks : maskTextures)
        for (const auto& mask : std::exchange(masks, {}))
            mask.second->Atlas->dispose();
    for (const auto& entry : std::exchange(_templateDictionary, {}))
        entry.second->cleanup();
    // The containers themselves stay, since the manager hands the same ones to the next group;
    // only their contents go.
    for (const Ref<QuelElementContainer>& layer : layers)
        if (layer)
            layer->removeChildren();
}

void MapAnimationGroup::addAnimation(const Ref<Animation>& animation, const std::string& instanceName, int layer) {
    // Without a name the animation keeps the matrix it came with.
    if (!instanceName.empty())
        setElementMatrix(*animation, instanceName);
    _animations.push_back(animation);
    addToLayer(animation, layer);
}

// The parameter is a copy, so the animation outlives its removal from the list even if the caller
// passed the list's own element.
void MapAnimationGroup::removeAnimation(Ref<Animation> animation) {
    animation->removeFromParent();
    animation->Cleanup();
    std::erase(_animations, animation);
}

void MapAnimationGroup::addMapAnimation(const Ref<MapAnimation>& animation, int layer) {
    _mapAnimations.push_back(animation);
    addToLayer(animation, layer);
}

void MapAnimationGroup::removeMapAnimation(Ref<MapAnimation> animation) {
    animation->removeFromParent();
    animation->cleanup();
    std::erase(_mapAnimations, animation);
}

// The first request for a clip builds the animation and makes a template from that same object;
// later requests get clones from the template. The result is not added to the group here, so the
// caller still has to pass it to addAnimation.
Ref<Animation> MapAnimationGroup::getAutoAnimation(const std::string& clipName) {
    Ref<Animation> animation;
    if (const auto known = _templateDictionary.find(clipName); known != _templateDictionary.end()) {
        animation = known->second->getClone();
    } else {
        animation = make<AutoAnimation>(clips::createStopped(clipName));
        _templateDictionary[clipName] = make<AnimationTemplate>(animation);
    }
    if (!animation->getFinalized())
        animation->Finalize();
    return animation;
}

} // namespace game_lib
