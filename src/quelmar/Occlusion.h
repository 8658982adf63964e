// What the stage need not draw: everything beneath the topmost opaque image that fills the whole screen, such as the
// map under a backdrop or the background under the map.
#pragma once

#include "quelmar/Prelude.h"

#include <cstddef>

namespace quelmar {

class QuelElementContainer;
class QuelStage;

namespace occlusion {

// Finds that image as the stage starts to draw, and forgets it when the drawing ends.
class Scope {
public:
    Scope(const QuelStage& stage, const Matrix& modelView);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// The children before this index lie wholly beneath the image, and are not drawn.
size_t firstDrawnChild(const QuelElementContainer& container);

} // namespace occlusion
} // namespace quelmar
