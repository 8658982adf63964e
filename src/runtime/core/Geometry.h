// Points, rectangles, matrices and colour transforms, all plain values.
#pragma once

#include <array>
#include <cstdint>

namespace runtime {

struct Point {
    double x = 0;
    double y = 0;

    double length() const;
    // The same direction with the given length; a zero point stays zero.
    Point normalized(double newLength = 1) const;
    static double distance(Point a, Point b) { return (a - b).length(); }
    static Point polar(double length, double radians);

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // The right and bottom edges are outside.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool contains(Point point) const { return contains(point.x, point.y); }
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }
    // All zero when the two do not overlap.
    Rectangle intersection(const Rectangle& other) const;
    // An empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& other) const;
    void inflate(double dx, double dy);
    void offset(double dx, double dy);

    bool operator==(const Rectangle&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty). Each change applies after what the matrix already does.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void concat(const Matrix& after);
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    // A matrix that collapses the plane has no inverse, and gives one that maps everything to the origin.
    Matrix inverted() const;
    void invert() { *this = inverted(); }
    double determinant() const { return a * d - b * c; }

    Point transformPoint(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    Point deltaTransformPoint(Point point) const { return {a * point.x + c * point.y, b * point.x + d * point.y}; }
    // The smallest upright rectangle round the transformed one.
    Rectangle transformBounds(const Rectangle& bounds) const;

    bool operator==(const Matrix&) const = default;
};

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A 4 x 4 matrix. "Append" applies after what the matrix already does, "prepend" before it.
struct Matrix4 {
    struct Components {
        Vector3 translation;
        Vector3 rotation; // radians about x, y and z
        Vector3 scale;
    };

    static constexpr Vector3 X_AXIS{1, 0, 0};
    static constexpr Vector3 Y_AXIS{0, 1, 0};
    static constexpr Vector3 Z_AXIS{0, 0, 1};

    void append(const Matrix4& after);
    void appendTranslation(double x, double y, double z);
    void appendRotation(double degrees, Vector3 axis);
    void appendScale(double x, double y, double z);
    void prepend(const Matrix4& before);
    void prependTranslation(double x, double y, double z);
    void prependRotation(double degrees, Vector3 axis);
    void prependScale(double x, double y, double z);
    // False, and no change, when there is no inverse.
    bool invert();
    Components decompose() const;
    Vector3 transformVector(Vector3 vector) const;

    std::array<double, 16> rawData{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // column by column
};

// Each channel becomes channel * multiplier + offset; offsets run from -255 to 255.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // Replaces every colour by the given 0xRRGGBB, leaving alpha alone.
    void setColor(std::uint32_t color);
    // Makes this transform apply `inner` first.
    void concat(const ColorTransform& inner);
    bool isIdentity() const { return *this == ColorTransform(); }

    bool operator==(const ColorTransform&) const = default;
};

} // namespace runtime
