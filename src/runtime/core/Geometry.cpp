/*
 * Does the arithmetic for points, rectangles, matrices and colour transforms. The plane types are
 * computed by hand, while the 4 x 4 operations load their values into a glm matrix, compute there
 * and store the result back. Translations, rotations and scalings are built from one constant
 * identity and handed to append or prepend, which fix the order of multiplication.
 */
#include "runtime/core/Geometry.h"

#include "runtime/core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace runtime {

namespace {

const glm::dmat4 IDENTITY(1);

// glm also keeps its matrices column by column, so the numbers are copied straight across without
// transposing.
glm::dmat4 load(const Matrix4& matrix) {
    return glm::make_mat4(matrix.rawData.data());
}

Matrix4 store(const glm::dmat4& source) {
    Matrix4 matrix;
    std::copy_n(glm::value_ptr(source), 16, matrix.rawData.begin());
    return matrix;
}

Matrix4 translationBy(double x, double y, double z) {
    return store(glm::translate(IDENTITY, {x, y, z}));
}

// glm normalizes the axis, so it may have any length except zero.
Matrix4 rotationBy(double degrees, Vector3 axis) {
    return store(glm::rotate(IDENTITY, toRadians(degrees), {axis.x, axis.y, axis.z}));
}

Matrix4 scalingBy(double x, double y, double z) {
    return store(glm::scale(IDENTITY, {x, y, z}));
}

} // namespace

double Point::length() const {
    return std::sqrt(x * x + y * y);
}

// (3, 4) with a new length of 10 has length 5, so it is doubled to (6, 8).
Point Point::normalized(double newLength) const {
    const double current = length();
    return current == 0 ? *this : *this * (newLength / current);
}

Point Point::polar(double length, double radians) {
    return {length * std::cos(radians), length * std::sin(radians)};
}

// Spans 0 to 10 and 5 to 20 share 5 to 10. For 0 to 10 and 15 to 20 the width comes out as 10 - 15
// = -5, which isEmpty() catches.
Rectangle Rectangle::intersection(const Rectangle& other) const {
    const Point corner{std::max(x, other.x), std::max(y, other.y)};
    const Rectangle overlap{corner.x, corner.y, std::min(right(), other.right()) - corner.x,
                            std::min(bottom(), other.bottom()) - corner.y};
    return overlap.isEmpty() ? Rectangle() : overlap;
}

Rectangle Rectangle::unionWith(const Rectangle& other) const {
    // Without this test the position of an empty rectangle would still stretch the result.
    if (isEmpty() || other.isEmpty())
        return isEmpty() ? other : *this;
    const Point corner{std::min(x, other.x), std::min(y, other.y)};
    return {corner.x, corner.y, std::max(right(), other.right()) - corner.x,
            std::max(bottom(), other.bottom()) - corner.y};
}

void Rectangle::inflate(double dx, double dy) {
    *this = {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
}

void Rectangle::offset(double dx, double dy) {
    x += dx;
    y += dy;
}

// The axes are directions and ignore the translation of `after`; the origin is a point and takes
// it. All three are computed before the assignment, so a matrix can be concatenated with itself.
void Matrix::concat(const Matrix& after) {
    const Point xAxis = after.deltaTransformPoint({a, b});
    const Point yAxis = after.deltaTransformPoint({c, d});
    const Point origin = after.transformPoint({tx, ty});
    *this = {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
}

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

// Going through concat scales the translation too: with sx = 2, a tx of 10 becomes 20.
void Matrix::scale(double sx, double sy) {
    concat({sx, 0, 0, sy, 0, 0});
}

void Matrix::rotate(double radians) {
    const Point turn = Point::polar(1, radians);
    concat({turn.x, turn.y, -turn.y, turn.x, 0, 0});
}

// Scale 2 with tx = 10 has determinant 4 and inverts to scale 0.5 with tx = -20 / 4 = -5, so 3
// goes to 16 and back to 3.
Matrix Matrix::inverted() const {
    const double det = determinant();
    if (det == 0)
        return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

// Adds up the two transformed edges instead of comparing four corners. A 10 x 20 rectangle turned
// a quarter has edges (0, 10) and (-20, 0), so its left side moves by -20 and its size becomes 20
// x 10.
Rectangle Matrix::transformBounds(const Rectangle& bounds) const {
    const Point corner = transformPoint(bounds.topLeft());
    const Point across = deltaTransformPoint({bounds.width, 0});
    const Point down = deltaTransformPoint({0, bounds.height});
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

// glm multiplies column vectors, so the right-hand factor acts first and `after` stands on the
// left.
void Matrix4::append(const Matrix4& after) {
    *this = store(load(after) * load(*this));
}

void Matrix4::appendTranslation(double x, double y, double z) {
    append(translationBy(x, y, z));
}

void Matrix4::appendRotation(double degrees, Vector3 axis) {
    append(rotationBy(degrees, axis));
}

void Matrix4::appendScale(double x, double y, double z) {
    append(scalingBy(x, y, z));
}

void Matrix4::prepend(const Matrix4& before) {
    *this = store(load(*this) * load(before));
}

void Matrix4::prependTranslation(double x, double y, double z) {
    prepend(translationBy(x, y, z));
}

void Matrix4::prependRotation(double degrees, Vector3 axis) {
    prepend(rotationBy(degrees, axis));
}

void Matrix4::prependScale(double x, double y, double z) {
    prepend(scalingBy(x, y, z));
}

bool Matrix4::invert() {
    const glm::dmat4 matrix = load(*this);
    if (glm::determinant(matrix) == 0)
        return false;
    *this = store(glm::inverse(matrix));
    return true;
}

Matrix4::Components Matrix4::decompose() const {
    const glm::dmat3 basis(load(*this));
    // The lengths carry no sign, so a mirroring on any axis is reported on z: a scale of (-2, 1,
    // 1) comes back as (2, 1, -1).
    const Vector3 scale{glm::length(basis[0]), glm::length(basis[1]),
                        std::copysign(glm::length(basis[2]), glm::determinant(basis))};
    const Vector3 rotation{std::atan2(basis[1].z * scale.z, basis[2].z * scale.y),
                           std::atan2(-basis[0].z, std::hypot(basis[0].x, basis[0].y)),
                           std::atan2(basis[0].y, basis[0].x)};
    return {{rawData[12], rawData[13], rawData[14]}, rotation, scale};
}

// The fourth component is 1 so that the translation counts.
Vector3 Matrix4::transformVector(Vector3 vector) const {
    const glm::dvec4 result = load(*this) * glm::dvec4(vector.x, vector.y, vector.z, 1);
    return {result.x, result.y, result.z};
}

void ColorTransform::setColor(std::uint32_t color) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = color >> 16 & 0xFF;
    greenOffset = color >> 8 & 0xFF;
    blueOffset = color & 0xFF;
}

// The offsets go first because they need the old multipliers. With multiplier 0.5 and offset 10
// here, and 2 and 100 in `inner`, the offset becomes 0.5 * 100 + 10 = 60 and the multiplier 1.
void ColorTransform::concat(const ColorTransform& inner) {
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

} // namespace runtime
