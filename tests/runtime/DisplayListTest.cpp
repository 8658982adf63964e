/*
 * Checks the display list by drawing small coloured blocks into bitmaps and reading pixels, and
 * checks the stage by feeding it pointer, key and frame calls and reading an event log. `block`
 * builds the objects, `picture` draws a tree into a 100 by 100 bitmap, and `logEvents` turns
 * events into strings that can be compared in order. The last group covers `Bitmap` itself:
 * copying, fresh memory, encoding and decoding. Shapes have whole-number edges where exact pixels
 * are expected, so the numbers can be worked out by hand.
 */
#include "runtime/display/BitmapObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <span>

using namespace runtime;
using testing::ElementsAre;

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;

// The rect is drawn from 0, 0 and the sprite is then moved, so scaling and turning act about the
// block's top left corner. With a null parent the caller's reference is the only one that holds
// the block.
Ref<Sprite> block(DisplayObjectContainer* parent, Rectangle area, uint32_t color = RED, const char* name = "block") {
    auto sprite = make<Sprite>();
    sprite->setName(name);
    sprite->graphics.beginFill(color);
    sprite->graphics.drawRect(0, 0, area.width, area.height);
    sprite->setPosition(area.x, area.y);
    if (parent)
        parent->addChild(sprite);
    return sprite;
}

Ref<Bitmap> picture(const DisplayObject& object, double scale = 1) {
    auto bitmap = make<Bitmap>(100, 100);
    // The object's own position, alpha and scale are not applied here, so tests that depend on
    // them draw the parent.
    bitmap->draw(object, {scale, 0, 0, scale});
    return bitmap;
}

// The closures keep a reference to `log`, so the vector must outlive every event the listener can
// still get.
void logEvents(DisplayObject* listener, std::initializer_list<const char*> types, std::vector<std::string>& log) {
    for (const char* type : types)
        listener->addEventListener(type, closure([&log](Event& event) {
                                       log.push_back(event.type + " " + event.target.as<DisplayObject>()->name());
                                   }));
}

} // namespace

TEST(DisplayList, BoundsFollowTransformsAndCountHiddenChildrenAndLines) {
    auto root = make<Sprite>();
    auto child = block(root, {10, 20, 30, 10});
    child->setVisible(false);
    child->setFilters({GlowFilter()});
    // A parent scaled to 0 cannot be inverted, so the bounds measured in the parent's space must
    // not go through its scale.
    root->setScale(0);
    child->setWidth(60);
    // A width of 60 doubles the scale of the 30 wide block. The glow adds nothing, and being
    // hidden removes nothing.
    EXPECT_EQ(child->getBounds(root), (Rectangle{10, 20, 60, 10}));
    child->setRotation(450);
    // 450 is brought back by one full turn.
    EXPECT_EQ(child->rotation(), 90);
    EXPECT_NEAR(root->getBounds().height, 60, 1e-9);

    auto stroke = make<Sprite>();
    stroke->graphics.lineStyle(4);
    stroke->graphics.moveTo(10, 10);
    stroke->graphics.lineTo(10, 50);
    // Half the line width of 4 is added on all sides, ends included: x 8 to 12 and y 8 to 52.
    EXPECT_EQ(stroke->getBounds(), (Rectangle{8, 8, 4, 44}));
    // An ancestor as a child would close a loop in the tree.
    EXPECT_THROW(child->addChild(root), Error);
}

TEST(DisplayList, DrawingIgnoresTheObjectsOwnPlacementButNotItsDescendants) {
    auto root = block(nullptr, {50, 50, 10, 10});
    root->setAlpha(0.1);
    block(root, {10, 0, 10, 10}, BLUE)->setAlpha(0.5);
    block(root, {20, 0, 10, 10})->setVisible(false);
    block(root, {0, 10, 10, 10}, 0x102040)->setColorTransform({8, 8, 1});
    auto pixels = picture(*root);
    // The hidden block would have stretched the ink to x = 30. The root's own (50, 50) is ignored,
    // so the ink starts at 0.
    EXPECT_EQ(pixels->inkBounds(), (Rectangle{0, 0, 20, 20}));
    EXPECT_EQ(pixels->getPixel32(5, 5), RED);
    EXPECT_EQ(pixels->getPixel32(15, 5), 0x800000FF);
    // Each channel is multiplied and capped: 0x10 by 8 is 0x80, 0x20 by 8 passes the top and
    // becomes 0xFF, and 0x40 stays.
    EXPECT_EQ(pixels->getPixel32(5, 15), 0xFF80FF40);
}

TEST(DisplayList, FiltersAreInOutputPixelsAndStayWithinHalfTheirBlur) {
    auto root = make<Sprite>();
    auto square = block(root, {10, 10, 10, 10});
    square->setFilters({GlowFilter{.color = BLUE, .blurX = 5, .blurY = 5, .strength = 10}});
    auto outlined = picture(*root, 2);
    // Scaled by 2, the square covers 20 to 40. The blur of 5 is not scaled and reaches 2 pixels
    // out on each side, giving 18 to 42.
    EXPECT_EQ(outlined->inkBounds(), (Rectangle{18, 18, 24, 24}));
    EXPECT_EQ(outlined->getPixel32(18, 30), BLUE);
    EXPECT_EQ(outlined->getPixel32(20, 30), RED);
    // `rasterise` answers in the object's own units, so the same 2 output pixels count as 1 at a
    // scale of 2.
    EXPECT_EQ(square->rasterise(2, 2).area, (Rectangle{-1, -1, 12, 12}));

    // The square is outside the picture, and its shadow is not.
    square->setY(-10);
    square->setFilters({DropShadowFilter{.distance = 6, .angle = 90, .blurX = 0, .blurY = 0}});
    // The square covers y -10 to 0, and its shadow, 6 lower, y -4 to 6. Only the part from 0 to 6
    // is inside the picture.
    EXPECT_EQ(picture(*root)->inkBounds(), (Rectangle{10, 0, 10, 6}));
}

TEST(DisplayList, EachFilterColoursTheRightPixels) {
    struct Row {
        Filter filter;
        uint32_t outside, topEdge, middle;
    };
    // The three columns are the pixel just above the square, its first row and its centre. The
    // blur of 3 averages three rows: one red row of three gives an alpha of 0x55 above the edge,
    // two of three give 0xAA on it.
    const Row ROWS[] = {
        {GlowFilter{.color = BLUE, .strength = 10, .inner = true}, 0, BLUE, RED},
        {GlowFilter{.color = BLUE, .strength = 10, .knockout = true}, BLUE, 0, 0},
        {DropShadowFilter{.angle = -90, .color = BLUE, .hideObject = true}, BLUE, BLUE, BLUE},
        {BevelFilter{.highlightColor = BLUE, .strength = 10}, 0, BLUE, RED},
        {BlurFilter{3, 3}, 0x55FF0000, 0xAAFF0000, RED},
    };
    for (const auto& [filter, outside, topEdge, middle] : ROWS) {
        auto bitmap = make<Bitmap>(40, 40);
        bitmap->fillRect({10, 10, 20, 20}, RED);
        bitmap->applyFilter(filter);
        // The filter's index in the variant is printed on failure, as the rows have no names.
        EXPECT_THAT((std::array{bitmap->getPixel32(20, 9), bitmap->getPixel32(20, 10), bitmap->getPixel32(20, 20)}),
                    ElementsAre(outside, topEdge, middle))
            << filter.index();
    }
}

// Guards any shortcut that skips empty areas: the specks force work everywhere, and the result
// around the disc must not change by a single bit.
TEST(DisplayList, AFilterGivesTheSamePixelsWhateverElseTheBitmapHolds) {
    // A soft-edged disc in the middle, alone and with specks in two far corners that leave no pixel without work.
    static constexpr int WIDTH = 200;
    // Static, so that the lambda below can use the sizes without capturing them, even when they
    // are bound by reference.
    static constexpr int HEIGHT = 140;
    constexpr int SPECK_ROOM = 40;
    const auto disc = [] {
        auto shape = make<Sprite>();
        shape->graphics.beginFill(RED, 0.8);
        // The fractional centre and radius give the disc partly covered edge pixels, where
        // rounding differences would show first.
        shape->graphics.drawCircle(100.5, 70.25, 20.4);
        auto bitmap = make<Bitmap>(WIDTH, HEIGHT);
        bitmap->draw(*shape);
        return bitmap;
    };
    const Filter FILTERS[] = {
        GlowFilter{.color = BLUE, .blurX = 9.8, .blurY = 9.8, .strength = 10},
        GlowFilter{.color = BLUE, .strength = 4, .quality = 3, .inner = true},
        DropShadowFilter{.distance = 9, .angle = 30, .blurX = 6, .blurY = 3, .quality = 2},
        DropShadowFilter{.distance = 5, .angle = 200, .knockout = true},
        DropShadowFilter{.distance = 7, .angle = -90, .hideObject = true},
        BevelFilter{.distance = 6, .angle = 135, .blurX = 5, .blurY = 5, .strength = 3},
        BlurFilter{7, 4, 3},
    };
    for (const Filter& filter : FILTERS) {
        auto alone = disc();
        auto specked = disc();
        specked->setPixel32(0, 0, BLUE);
        specked->setPixel32(WIDTH - 1, HEIGHT - 1, 0x80FF0000);
        alone->applyFilter(filter);
        specked->applyFilter(filter);
        int differing = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                // True within 40 pixels of the top left or bottom right corner, where the specks'
                // own filter output may differ. The disc, about x 80 to 121 and y 50 to 91, lies
                // well outside both.
                const bool nearSpeck = std::min(std::max(x, y), std::max(WIDTH - x, HEIGHT - y)) < SPECK_ROOM;
                // Counting gives one failure per filter instead of up to 28,000.
                differing += !nearSpeck && alone->getPixel32(x, y) != specked->getPixel32(x, y);
            }
        EXPECT_EQ(differing, 0) << filter.index();
    }
}

TEST(DisplayList, MasksAndAlphaBlendingCutOnlyTheirOwnGroup) {
    auto root = block(nullptr, {0, 0, 100, 100}, BLUE);
    auto masked = block(root, {10, 10, 30, 30});
    // Only x and y from 30 to 40 belong to both the block and its mask. At (20, 20) the block is
    // cut away, and at (50, 50) the mask is not drawn itself, so the root's blue shows at both.
    masked->setMask(block(root, {30, 30, 30, 30}, 0x00FF00));
    auto group = block(root, {70, 0, 30, 30});
    // The layer gives the alpha child a surface of its own to cut. Red survives under the child's
    // 10 by 10 corner, and the rest of the group opens onto the root, which stays whole.
    group->setBlendMode(BlendMode::Layer);
    block(group, {0, 0, 10, 10}, 0x00FF00)->setBlendMode(BlendMode::Alpha);
    auto pixels = picture(*root);
    EXPECT_EQ(pixels->getPixel32(35, 35), RED);
    EXPECT_EQ(pixels->getPixel32(20, 20), BLUE);
    EXPECT_EQ(pixels->getPixel32(50, 50), BLUE);
    EXPECT_EQ(pixels->getPixel32(75, 5), RED);
    EXPECT_EQ(pixels->getPixel32(90, 20), BLUE);
    // The root is an ancestor of the masked block, which is refused.
    EXPECT_THROW(masked->setMask(root), Error);
}

TEST(DisplayList, ATurnAboutTheVerticalAxisNarrowsInPerspectiveUntilReset) {
    auto root = make<Sprite>();
    auto card = block(root, {0, 0, 80, 80});
    card->setRotationY(-60);
    auto pixels = picture(*root);
    // Without perspective a turn of 60 degrees would leave 80 / 2 = 40. The side that turns away
    // also shrinks, which narrows the picture further and lifts its lower corner, so (33, 76) is
    // empty.
    EXPECT_NEAR(pixels->inkBounds().width, 35, 1);
    EXPECT_EQ(pixels->getPixel32(2, 76), RED);
    EXPECT_EQ(pixels->getPixel32(33, 76), 0u);
    // Setting a flat matrix must also drop the turn about the vertical axis.
    card->setMatrix({});
    EXPECT_EQ(picture(*root)->inkBounds().width, 80);
}

TEST(DisplayList, RevisionsChangeExactlyWhenThePictureCould) {
    auto root = make<Sprite>();
    auto bitmap = make<Bitmap>(4, 4);
    auto leaf = make<BitmapObject>(bitmap);
    root->addChild(leaf);
    // The stencil has no parent, so a change to it can reach the root only by way of the leaf it
    // masks.
    auto stencil = block(nullptr, {0, 0, 1, 1});
    auto changes = [&](auto action) {
        const std::array before{leaf->contentRevision(), leaf->subtreeRevision(), root->subtreeRevision()};
        action();
        return std::array{before[0] != leaf->contentRevision(), before[1] != leaf->subtreeRevision(),
                          before[2] != root->subtreeRevision()};
    };
    // An object's own placement is not part of its own picture, only of its parent's. Setting the
    // same value again must change no revision, or anything that compares revisions would redraw
    // for nothing.
    EXPECT_THAT(changes([&] { leaf->setX(3); }), ElementsAre(false, false, true));
    EXPECT_THAT(changes([&] { leaf->setX(3); }), ElementsAre(false, false, false));
    EXPECT_THAT(changes([&] { bitmap->clear(); }), ElementsAre(true, true, true));
    leaf->setMask(stencil);
    // Moving the mask alters how the leaf looks but not its contents, so only the subtree
    // revisions move.
    EXPECT_THAT(changes([&] { stencil->setX(1); }), ElementsAre(false, true, true));
}

TEST(Stage, ThePointerReachesTheTopmostInteractiveObjectOrElseTheStage) {
    auto stage = make<Stage>(100, 100);
    auto root = make<Sprite>();
    stage->addChild(root);
    auto panel = block(root, {10, 10, 40, 40});
    auto knob = block(panel, {0, 0, 10, 10});
    auto veil = block(root, {0, 0, 100, 100});
    EXPECT_EQ(stage->targetAt({15, 15}), veil.get());
    // Each change from here on removes the current winner, and the point falls to the next
    // candidate. The order of the steps therefore matters.
    veil->mouseEnabled = false;
    EXPECT_EQ(stage->targetAt({15, 15}), knob.get());
    EXPECT_EQ(stage->targetAt({90, 90}), stage.get());
    panel->mouseChildren = false;
    EXPECT_EQ(stage->targetAt({15, 15}), panel.get());
    // (15, 15) is inside the panel but outside its mask, which begins at 30.
    panel->setMask(block(root, {30, 30, 70, 70}));
    EXPECT_EQ(stage->targetAt({15, 15}), stage.get());
    root->setVisible(false);
    // This point is in both the panel and its mask, so only the hidden root explains why the stage
    // gets it.
    EXPECT_EQ(stage->targetAt({35, 35}), stage.get());
}

TEST(Stage, AClickNeedsItsPressAndReleaseOnOneTarget) {
    auto stage = make<Stage>(100, 100);
    auto a = block(stage, {10, 10, 10, 10}, RED, "a");
    block(stage, {50, 10, 10, 10}, RED, "b");
    // Scaled to cover 10 to 30, the block receives the press at (14, 18) as local (4 / 2, 8 / 2) =
    // (2, 4).
    a->setScale(2);
    std::vector<std::string> log;
    logEvents(stage, {MouseEvent::CLICK, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_UP}, log);
    Point local;
    a->addEventListener(MouseEvent::MOUSE_DOWN, closure([&](MouseEvent& event) {
                            local = {event.localX, event.localY};
                        }));

    stage->pointerDown(14, 18);
    // Moving to "b" with the button held yields a mouse out and a mouse up but no click, since the
    // press was on "a". The log hangs on the stage and sees the events as they bubble.
    stage->pointerUp(55, 15);
    stage->pointerDown(55, 15);
    stage->pointerUp(56, 15);
    EXPECT_EQ(local, (Point{2, 4}));
    EXPECT_THAT(log, ElementsAre("mouseOut a", "mouseUp b", "mouseUp b", "click b"));
}

TEST(Stage, KeysGoToTheFocusWhileItIsOnTheStage) {
    auto stage = make<Stage>(100, 100);
    stage->setName("stage");
    auto field = block(stage, {0, 0, 10, 10}, RED, "field");
    std::vector<std::string> log;
    logEvents(stage, {KeyboardEvent::KEY_DOWN}, log);
    field->addEventListener(KeyboardEvent::KEY_DOWN, closure([](Event& event) { event.preventDefault(); }));
    stage->setFocus(field);
    // `keyDown` returns false when a listener prevented the default. Once the field has left the
    // stage, the same key goes to the stage and returns true.
    EXPECT_FALSE(stage->keyDown(keys::BACK));
    field->removeFromParent();
    EXPECT_TRUE(stage->keyDown(keys::BACK));
    EXPECT_THAT(log, ElementsAre("keyDown field", "keyDown stage"));
}

TEST(Stage, StageEventsComeOnceAndFramesReachObjectsOffTheStage) {
    auto stage = make<Stage>(100, 100);
    auto parent = block(nullptr, {}, RED, "parent");
    auto child = block(nullptr, {}, RED, "child");
    std::vector<std::string> log;
    logEvents(child, {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE, Event::ENTER_FRAME}, log);
    // The child joins while the parent is being told of its own arrival. It could be reached
    // twice, by its own adding and by the walk over the parent's children, and must be told once.
    parent->addEventListener(Event::ADDED_TO_STAGE, closure(parent, [&] { parent->addChild(child); }));
    // Removing the parent again from inside its removal must not repeat the event for the child.
    parent->addEventListener(Event::REMOVED_FROM_STAGE, closure(parent, [&] { parent->removeFromParent(); }));

    stage->addChild(parent);
    stage->removeChild(parent);
    stage->advanceFrame();
    parent.reset();
    child.reset();
    // Two frames are advanced but one `enterFrame` is logged: the child hears frames while off the
    // stage, and listening does not keep it alive past this collection.
    Object::collect();
    stage->advanceFrame();
    EXPECT_THAT(log, ElementsAre("addedToStage child", "removedFromStage child", "enterFrame child"));
}

TEST(Bitmap, CopiesAreClippedAndMayBlend) {
    auto source = make<Bitmap>(4, 4, true, 0x80FF0000);
    auto target = make<Bitmap>(4, 4, true, BLUE);
    // Clipping the source to its real pixels moves the target along: the copy starts at (3, 3)
    // instead of (2, 2), which stays blue. Without blending, the half transparent red replaces
    // what was there.
    target->copyPixels(*source, {-1, -1, 9, 9}, {2, 2});
    // Source pixel (3, 3) lands on (0, 0) and is blended: half red over opaque blue gives
    // 0xFF80007F.
    target->copyPixels(*source, source->rect(), {-3, -3}, true);
    EXPECT_EQ(target->getPixel32(3, 3), 0x80FF0000);
    EXPECT_EQ(target->getPixel32(2, 2), BLUE);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF80007F);
    // After `dispose`, drawing from the bitmap and copying into it must both pass without
    // throwing.
    source->dispose();
    target->draw(*source);
    source->copyPixels(*target, target->rect(), {});
    EXPECT_THROW(make<Bitmap>(0, 4), Error);
}

TEST(Bitmap, ANewBitmapIsClearOrItsFillEvenInMemoryThatAnotherHadPaintedOn) {
    for (const int side : {4, 300, 1500}) {
        for (int round = 0; round < 3; ++round) {
            const auto used = make<Bitmap>(side, side);
            used->fillRect(used->rect(), RED);
            // The painted pixels are given up just before bitmaps of the same size are made, and
            // three rounds make it likelier that memory comes round again.
            used->dispose();
            const auto clear = make<Bitmap>(side, side);
            const auto opaque = make<Bitmap>(side, side, false);
            const auto pixels = std::span(clear->pixels(), size_t(side) * side);
            EXPECT_TRUE(std::ranges::all_of(pixels, [](uint32_t pixel) { return pixel == 0; })) << side;
            EXPECT_EQ(opaque->getPixel32(side - 1, side - 1), 0xFF000000) << side;
            EXPECT_EQ(clear->clone()->getPixel32(side / 2, side / 2), 0u) << side;
        }
    }
}

TEST(Bitmap, ImagesSurviveEncodingAndDamagedOnesAreRefused) {
    auto bitmap = make<Bitmap>(32, 16, true, RED);
    // The odd pixel sits in the far corner, away from (2, 2), so lossy compression does not mix it
    // into the pixel read there.
    bitmap->setPixel32(31, 15, 0x8000FF00);
    Bytes png = bitmap->encodePng();
    Bytes jpeg = bitmap->encodeJpeg();
    EXPECT_EQ(Bitmap::decode(png)->getPixel32(31, 15), 0x8000FF00);
    // JPEG is lossy, so this asks only for full alpha and a red of at least 0xFA.
    EXPECT_GE(Bitmap::decode(jpeg)->getPixel32(2, 2), 0xFFFA0000);

    for (const Bytes& whole : {png, jpeg})
        for (size_t length : {size_t(0), size_t(10), whole.size() / 2, whole.size() - 24})
            EXPECT_THROW(Bitmap::decode(std::span(whole).first(length)), Error) << length;

    const uint8_t FRAME_MARKER[] = {0xFF, 0xC0};
    // In a JPEG frame header the height and width follow the marker, a two byte length and one
    // byte of precision, hence the offset of 5. Filling all four bytes with 0xF0 claims 61,680
    // pixels each way.
    std::fill_n(std::ranges::search(jpeg, FRAME_MARKER).begin() + 5, 4, 0xF0);
    EXPECT_THAT([&] { Bitmap::decode(jpeg); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("invalid bitmap size")));
}

TEST(Bitmap, APictureWantedSmallerIsDecodedToTheMeanOfEachSquare) {
    // Opaque red and see-through pixels in the left half; the right half is opaque blue.
    auto picture = make<Bitmap>(8, 4, true, BLUE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture->setPixel32(x, y, (x + y) % 2 ? 0 : RED);
    const Bytes png = picture->encodePng();

    // The size is settled here and the pixels come with `fill`, so width and height can be read in
    // between.
    Bitmap::Decoding half = Bitmap::beginDecode(png, 4, 2);
    ASSERT_EQ(half.bitmap->width(), 4);
    ASSERT_EQ(half.bitmap->height(), 2);
    half.fill();
    // Each 2 by 2 square holds two red and two clear pixels. The mean alpha is 127.5, rounded to
    // 0x80, and the colour stays pure red because clear pixels carry no weight.
    EXPECT_EQ(half.bitmap->getPixel32(0, 0), 0x80FF0000) << "half red, half nothing";
    EXPECT_EQ(half.bitmap->getPixel32(3, 1), BLUE);

    // Sizes that do not divide the picture's evenly, or alike for both sides, leave it whole.
    for (const auto& [width, height] : {std::pair{3, 2}, {4, 4}, {0, 0}}) {
        Bitmap::Decoding whole = Bitmap::beginDecode(png, width, height);
        whole.fill();
        EXPECT_EQ(whole.bitmap->width(), 8) << width << " x " << height;
        EXPECT_EQ(whole.bitmap->getPixel32(1, 0), 0) << width << " x " << height;
    }
}
