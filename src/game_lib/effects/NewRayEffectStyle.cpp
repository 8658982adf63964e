/*
 * A record from a template becomes a style here, and two ready-made styles stand beside it that
 * differ only in showing the emitter.
 */
#include "game_lib/effects/NewRayEffectStyle.h"

namespace game_lib {

const NewRayEffectStyle NewRayEffectStyle::DefaultRayAnimationStyle{.showEmitter = true};
const NewRayEffectStyle NewRayEffectStyle::DefaultRayAnimationStyleNoEmitter{};

NewRayEffectStyle NewRayEffectStyle::createRayEffectStyleFromScript(const Value& record) {
    // A missing key takes the default, but a key that is present counts even when it holds 0:
    // without "numRays" there are 15 rays, with "numRays" at 0 there are none.
    const auto number = [&](const char* key, double absent) {
        return record.has(key) ? record[key].toNumber() : absent;
    };
    const NewRayEffectStyle defaults;
    return {
        .numRays = toInt(number("numRays", defaults.numRays)),
        .rotationRate = toInt(number("rotationRate", defaults.rotationRate)),
        .showEmitter = record["showEmitter"].toBool(),
        .ellipseHalfWidth = number("halfWidth", 0),
        .ellipseHalfHeight = number("halfHeight", 0),
        .onTop = record["onTop"].toBool(),
        .horizontalOffset = record["horizontalOffset"].toInt(),
        .verticalOffset = record["verticalOffset"].toInt(),
        .horizontalScale = number("horizontalScale", 1),
        .verticalScale = number("verticalScale", 1),
    };
}

} // namespace game_lib
