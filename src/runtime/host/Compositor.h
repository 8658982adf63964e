// Draws the live display list with the GPU. Each piece is rasterised once and kept until it changes.
#pragma once

#include "runtime/display/DisplayObject.h"

#include <unordered_map>

namespace runtime {

class Compositor {
public:
    Compositor();
    Compositor(const Compositor&) = delete;
    ~Compositor();

    // Draws over the bound framebuffer, which has the stage's size.
    void draw(const Stage& stage);

private:
    struct Placement {
        Matrix matrix;
        ColorTransform color;
        BlendMode blendMode = BlendMode::Normal;
    };

    struct Piece {
        Weak<const DisplayObject> object;
        unsigned texture = 0;
        Rectangle area;
        std::uint64_t revision = 0;
        bool flattened = false;
        Point rasterScale;
        Point shownScale;
        std::uint64_t shownAt = 0;
        bool opaque = false;
    };

    void drawTree(const DisplayObject& object, const Placement& parent);
    const Piece& pieceFor(const DisplayObject& object, Point scale, bool flattened);
    void rasterise(Piece& piece, Point scale);
    static bool coversEveryPixel(const Piece& piece, const Bitmap& raster);
    void drawPiece(const Piece& piece, const Placement& placement);
    void copy(const float (&corners)[4][4]);
    void prepareState();
    void dropStalePieces();

    std::unordered_map<const DisplayObject*, Piece> pieces;
    Point stageSize;
    std::uint64_t frame = 0;
    bool statePrepared = false;
    const bool bgra;
    unsigned program = 0;
    unsigned copyingProgram = 0;
    unsigned texelSampler = 0;
    unsigned vertexArray = 0;
};

} // namespace runtime
