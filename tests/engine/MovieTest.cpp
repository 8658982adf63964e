/*
 * Plays frame movies and layered movies in a test scene and compares their frames, positions,
 * callbacks and pixels with values worked out by hand. The fixture defines a three-coloured clip
 * and a small movie library, from which the tests then build movies by name. That library is
 * static state which init fills, so the fixture fills it before each of its tests and the last
 * test brings its own. Taking a picture also moves the scene on, which the expected frames allow
 * for.
 */
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelMovieLayered.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "rig/Scene.h"
#include "runtime/core/Json.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeMan.h"

#include <gtest/gtest.h>

using namespace rig;

namespace {

// The banner has ten frames, one second at ten a second. "ouroboros" refers to itself, to be
// refused when built. "short" is empty for two frames, shows "spin" for five and ends before the
// banner does.
constexpr const char* LIBRARY = R"({"frameRate": 10, "movies": [
    {"id": "spin", "layers": [{"name": "dot", "keyframes": [{"index": 0, "duration": 100, "ref": "square"}]}]},
    {"id": "ouroboros", "layers": [{"name": "self", "keyframes": [{"index": 0, "duration": 1, "ref": "ouroboros"}]}]},
    {"id": "banner", "layers": [
        {"name": "module", "keyframes": [
            {"index": 0, "duration": 4, "ref": "square", "ease": 1},
            {"index": 4, "duration": 2, "ref": "square", "loc": [200, 80], "pivot": [10, 0], "ease": -1},
            {"index": 6, "duration": 2, "ref": "square", "loc": [400, 0], "tweened": false, "alpha": 0},
            {"index": 8, "duration": 2, "ref": "square"}]},
        {"name": "mask_1", "keyframes": [{"index": 0, "duration": 10, "ref": "square"}]},
        {"name": "short", "keyframes": [{"index": 0, "duration": 2}, {"index": 2, "duration": 5, "ref": "spin"}]}]}]})";

class Movies : public testing::Test {
protected:
    Movies() {
        ClipLibrary::define("lights", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip"
            clip:switch=""><rect width="40" height="40" fill="#f00"/><rect width="40" height="40" fill="#0f0"/>
            <rect width="40" height="40" fill="#00f"/></svg>)");
        const auto atlas = QuelUtils::anythingToTextureAtlas(make<Bitmap>(20, 20, true, 0xFFFFFFFF));
        atlas->addTexture("square", 0, 0, 20, 20);
        // The factor 0.5 halves positions and pivots: the keyframe at [200, 80] puts its layer at
        // (100, 40).
        QuelMovieLayered::init(parseJson(LIBRARY), atlas, 0.5);
    }

    static Ref<QuelMovieDef> lights(double frameRate, bool repeating) {
        return QuelUtils::movieClipToQuelMovieDef(ClipLibrary::create("lights"), 1, 0, frameRate, 1, 1, repeating);
    }

    Scene scene;
};

} // namespace

TEST_F(Movies, AFrameMovieShowsEachFrameAndCompletesOnce) {
    const auto movie = make<QuelMovie>(lights(1000, false));
    std::string calls;
    movie->addEventListener(Event::COMPLETE, closure([&] { calls += "event "; }));
    movie->play(closure([&] { calls += "function"; }));
    // The movie has been told to play but is not on the stage yet, so these steps must not move
    // it.
    scene.step(5);
    scene.add(movie);
    // Each picture moves the movie on by one frame, even at 1000 frames a second, so the first
    // shows green, frame 1, and the second blue, frame 2.
    EXPECT_EQ(scene.picture()->getPixel32(20, 20), 0xFF00FF00);
    EXPECT_EQ(scene.picture()->getPixel32(20, 20), 0xFF0000FF);
    // The last frame is showing, but completion is reported only after it.
    EXPECT_EQ(calls, "");
    scene.step(10);
    EXPECT_EQ(calls, "event function");
    EXPECT_EQ(movie->getCurrentFrame(), 2);
    // Frame numbers wrap round the length: 4 in a movie of three frames is frame 1.
    movie->gotoAndStop(4);
    EXPECT_EQ(movie->getCurrentFrame(), 1);
}

TEST_F(Movies, OnlyRealtimeMoviesRunWhilePausedAndNoneOffTheStage) {
    const auto def = lights(19, true);
    const auto normal = scene.add(make<QuelMovie>(def));
    const auto realtime = scene.add(make<QuelMovie>(def, true, true));
    TimeMan::pause();
    // At sixty steps a second, four steps are 4/60 * 19 = 1.27 frames, so the realtime movie is on
    // frame 1.
    scene.step(4);
    EXPECT_EQ(std::pair(normal->getCurrentFrame(), realtime->getCurrentFrame()), std::pair(0, 1));
    TimeMan::unpause();
    realtime->removeFromParent();
    // Eight steps give the normal movie 2.53 frames, counted from the end of the pause; the other
    // one is off the stage and stands still.
    scene.step(8);
    EXPECT_EQ(std::pair(normal->getCurrentFrame(), realtime->getCurrentFrame()), std::pair(2, 1));
    scene.add(realtime);
    // Its ten steps on the stage make 3.17 frames, which wraps to 0. Had the fraction been lost on
    // removal, it would be on frame 2.
    scene.step(6);
    EXPECT_EQ(realtime->getCurrentFrame(), 0);
}

TEST_F(Movies, LayersTweenEaseHoldAndEnd) {
    const auto movie = QuelMovieLayered::buildMovie("banner");
    const auto module = movie->getChildByName("module").as<QuelImage>();
    // The first span eases in from 0 to 100: half-way, 0.5 squared gives 25. The second eases out
    // from 100 to 200: half-way gives 175. Frame 7 is not tweened and holds 200. The return to
    // frame 2 checks that going backwards gives the same place.
    for (const auto& [frame, x] : {std::pair{2, 25}, {4, 100}, {5, 175}, {7, 200}, {9, 0}, {2, 25}}) {
        movie->goTo(frame);
        EXPECT_EQ(module->x(), x) << frame;
    }
    // The layer "mask_1" serves as the mask of "module" and is not shown itself.
    EXPECT_EQ(module->mask(), movie->getChildByName("mask_1"));
    EXPECT_FALSE(module->mask()->visible);
    EXPECT_TRUE(movie->getChildByName("short")->visible);
    // "short" ends with frame 6, so it is hidden here. This call also moves the banner to frame 7,
    // where the next line finds the alpha of 0.
    EXPECT_FALSE(movie->goTo(7)->getChildByName("short")->visible);
    EXPECT_EQ(module->alpha, 0);

    // 1.25 s are 12.5 frames, and after ten the movie starts again, so it stands on frame 2.
    movie->goTo(0)->advanceTime(1.25);
    EXPECT_EQ(movie->frame(), 2);
    EXPECT_THROW(movie->goTo(10), Error);
    EXPECT_THROW(QuelMovieLayered::buildMovie("ouroboros"), Error);
    // "square" is a texture and not a movie, which gives nothing back instead of throwing.
    EXPECT_FALSE(QuelMovieLayered::buildMovie("square"));
}

TEST_F(Movies, ABannerCarriesItsContentAndRemovesItselfWhenItStops) {
    const auto movie = scene.add(QuelMovieLayered::buildMovie("banner"));
    const auto content = make<QuelRect>(10, 10, 0xFF0000);
    movie->setDisplayAllFrames("module", content);
    EXPECT_EQ(movie->getChildIndex(content), 0);
    // The content joins the three layers as a fourth child, at the bottom.
    EXPECT_EQ(movie->numChildren(), 4);
    int stops = 0;
    movie->playOnce()->callOnStop(closure([&] {
        ++stops;
        movie->removeFromParent();
    }));

    // 0.45 s are 4.5 frames; the movie shows whole frames, so the content stands exactly at the
    // keyframe of frame 4, with its pivot of 10 halved to 5.
    scene.wait(0.45);
    EXPECT_TRUE(content->visible);
    EXPECT_EQ(std::tuple(content->x(), content->y(), content->offsetX()), std::tuple(100, 40, 5));
    // It has been shown for 0.25 s, at the speed of its parent.
    EXPECT_EQ(movie->getChildByName("short").as<QuelMovieLayered>()->frame(), 2);
    scene.wait(2);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(movie->frame(), 9);
    EXPECT_FALSE(movie->play()->isPlaying());
}

TEST(MovieLibrary, TexturesOfItsOwnGroupsArriveFromFilesAndTheLastGroupWins) {
    Scene scene;
    // Static so that the lambda below can use it without a capture.
    static std::string folder;
    folder = scene.userFolder();
    for (const auto& [name, colour] : {std::pair{"red.png", 0xFFFF0000u}, {"green.png", 0xFF00FF00u}}) {
        const auto pixels = make<Bitmap>(40, 40, true, colour)->encodePng();
        files::write(folder + "/textures/" + name, pixels);
    }
    QuelMovieLayered::assetFilenameToURL = [](const std::string& path) { return "file://" + folder + "/" + path; };
    QuelMovieLayered::init(parseJson(R"({"frameRate": 10, "textureGroups": [
        {"scaleFactor": 1, "atlases": [{"file": "red.png", "size": [40, 40],
                                        "textures": [{"symbol": "tile", "rect": [0, 0, 40, 40]}]}]},
        {"scaleFactor": 2, "atlases": [{"file": "green.png", "size": [40, 40],
                                        "textures": [{"symbol": "tile", "rect": [0, 0, 40, 40]}]}]}],
        "movies": [{"id": "tiled", "layers": [{"name": "one", "keyframes": [
            {"index": 0, "duration": 2, "ref": "tile", "loc": [40, 40]}]}]}]})"));
    // The hook is static too, so it is taken away once init has used it, and later tests do not
    // inherit it.
    QuelMovieLayered::assetFilenameToURL = nullptr;

    const auto movie = scene.add(QuelMovieLayered::buildMovie("tiled"));
    // The textures arrive some time after init, so the picture is polled for up to two seconds.
    ASSERT_TRUE(scene.waitUntil([&] { return scene.picture()->getPixel32(30, 30) == 0xFF00FF00; }, 2));
    const Ref<Bitmap> picture = scene.picture();
    // The location of 40 comes out halved, at 20, and 40 pixels at scale factor 2 cover 20, so
    // green runs from 20 to 40 both ways. The probes lie just inside and just outside; red at
    // scale factor 1 would reach past 42.
    EXPECT_EQ(picture->getPixel32(21, 21), 0xFF00FF00);
    EXPECT_EQ(picture->getPixel32(39, 39), 0xFF00FF00);
    EXPECT_EQ(picture->getPixel32(18, 30), 0xFF000000);
    EXPECT_EQ(picture->getPixel32(42, 30), 0xFF000000);
    EXPECT_THROW(QuelMovieLayered::init(parseJson(R"({"movies": []})")), Error);
}
