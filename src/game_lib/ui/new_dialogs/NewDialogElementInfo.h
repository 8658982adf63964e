// Where a named instance of a template lies in its parent.
#pragma once

#include "game_lib/Prelude.h"

#include <map>

namespace runtime {
class DisplayObject;
}

namespace quelmar {
class QuelElement;
}

namespace game_lib {

struct NewDialogElementInfo {
    static NewDialogElementInfo of(const DisplayObject& object);

    Point position() const { return bounds.topLeft(); }
    Point dimension() const { return {bounds.width, bounds.height}; }
    // What is left to apply: nothing, once a texture has been drawn at the recorded scale.
    Point scale() const { return prescaled ? Point{1, 1} : recordedScale; }
    // Sets position, scale and rotation.
    void applyTo(QuelElement& element) const;

    // The registration point, and the size with the instance's own scale and rotation.
    Rectangle bounds{};
    Point recordedScale{1, 1};
    double rotation = 0;
    int fontSize = 0;
    // The key of the instance that holds this one; empty at the top.
    std::string parent{};
    bool prescaled = false;
};

// By dotted instance path.
using LayoutDictionary = std::map<std::string, NewDialogElementInfo, std::less<>>;

} // namespace game_lib
