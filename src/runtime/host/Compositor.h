// Draws the live display list with the GPU. Each piece is rasterised once and kept until it changes.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

#include <unordered_map>
#include <vector>

namespace runtime {

// What the GPU stage showed, copied on the GPU as the display list is about to be drawn over it, with a picture laid
// over it. The copy is taken when the display list is next drawn, and shown in stage pixels from its origin; its colour
// transform and blending are not applied. A copy with a picture to lay over it is taken in one frame, and has the
// picture laid over it and shows from the next, so that neither frame holds all the work.
class StageCopy : public DisplayObject {
public:
    // Taken: copied, the picture still to be laid over it; from then on the GPU stage need not be drawn.
    enum class State { waiting, taken, shown, failed };

    // The overlay, of premultiplied pixels, is laid over the copy from the stage's corner.
    StageCopy(int pixelsWide, int pixelsHigh, Ref<Bitmap> overlay = nullptr);

    State state() const { return state_; }
    Rectangle contentBounds() const override;

private:
    friend class Compositor;

    const int pixelsWide;
    const int pixelsHigh;
    Ref<Bitmap> overlay;
    State state_ = State::waiting;
    static inline std::vector<Weak<StageCopy>> waiting;
};

class Compositor {
public:
    Compositor();
    Compositor(const Compositor&) = delete;
    ~Compositor();

    // Draws over the bound framebuffer, which has the stage's size.
    void draw(const Stage& stage);

    // Keeps the object off the screen, while taking its place in taps, until every piece of it is rasterised, a
    // bounded share of them each frame, so that a large screen coming in at once does not hold up one frame.
    static void showWhenReady(const DisplayObject& object);
    // Whether something is still kept off the screen that way.
    static bool preparing() { return !held.empty(); }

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
        // A stage copy's texture is kept while the copy lives.
        bool stageCopy = false;
    };

    void warmUpStageCopies();
    void findCover(const Stage& stage);
    void drawTree(const DisplayObject& object, const Placement& parent);
    bool prepareTree(const DisplayObject& object, const Placement& parent);
    bool placeAndCull(const DisplayObject& object, const Placement& parent, Placement& placement, Point& scale) const;
    bool readyToShow(const DisplayObject& object, const Placement& parent);
    // Whether it took or finished any.
    bool takeStageCopies(const Stage& stage);
    bool takeCopy(unsigned texture, int width, int height);
    bool layOver(unsigned texture, const Bitmap& overlay);
    void lay(const Bitmap& overlay);
    void drawStageCopy(const StageCopy& copy, const Placement& placement);
    enum class Need { nothing, exact, headroom };
    Need rasterNeeded(const DisplayObject& object, Point scale, bool flattened) const;
    const Piece& pieceFor(const DisplayObject& object, Point scale, bool flattened);
    void rasterise(Piece& piece, Point scale);
    static bool coversEveryPixel(const Piece& piece, const Bitmap& raster);
    void drawPiece(const Piece& piece, const Placement& placement);
    void copyThrough(unsigned through, const float (&corners)[4][4]);
    void prepareState();
    void dropStalePieces();

    std::unordered_map<const DisplayObject*, Piece> pieces;
    // What is held back, whether this frame's walk came to it, and whether it is ready and waits only for the others
    // held back with it. What the walk passes by, hidden, is let go. Nothing is rasterised for it in the frame in which
    // it came, which has the work of making it.
    struct Held {
        Weak<const DisplayObject> object;
        std::uint64_t cameIn = 0;
        bool reached = false;
        bool ready = false;
    };
    static inline std::vector<Held> held;
    static inline std::uint64_t framesDrawn = 0;
    double preparedThisFrame = 0;
    // The stage copy that hides all drawn before it this frame, and the containers on the way to it.
    const StageCopy* cover = nullptr;
    std::vector<const DisplayObject*> beneathCover;
    Point stageSize;
    std::uint64_t frame = 0;
    bool statePrepared = false;
    const bool bgra;
    unsigned program = 0;
    unsigned copyingProgram = 0;
    unsigned stageCopyProgram = 0;
    unsigned texelSampler = 0;
    unsigned vertexArray = 0;
};

} // namespace runtime
