// A rectangle from (0, 0) that draws nothing and only takes taps.
#pragma once

#include "quelmar/QuelElement.h"

namespace quelmar {

class QuelTarget : public QuelElement {
public:
    QuelTarget(double width, double height) : Width(width), Height(height) {}

    double Width;
    double Height;

    QuelElement* hitTest(double x, double y) override {
        return x >= 0 && x < Width && y >= 0 && y < Height ? this : nullptr;
    }
};

} // namespace quelmar
