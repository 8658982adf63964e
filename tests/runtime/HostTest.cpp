/*
 * Runs the library in a full scene or device and checks what ends up on the screen. One showcase
 * clip is shown twice, live and rasterised to a texture, and both copies must match the same
 * sample points and take taps. The other tests check that an exception in a listener leaves the
 * frame loop running, and that random draws for looks leave the dealing sequence alone.
 */
#include "quelmar/QuelUtils.h"
#include "rig/Scene.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/host/Random.h"

#include <gtest/gtest.h>

using namespace rig;

namespace {

constexpr const char* SHOWCASE = R"svg(
<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip">
  <rect width="400" height="300" fill="#24356b"/>
  <clip:text x="10" y="10" w="380" h="50" size="30" color="#fff" filter="outline(#d8382b 3)">Play スタート 시작 开始</clip:text>
  <circle clip:name="inst_glow" cx="60" cy="120" r="20" fill="#fff" clip:filter="glow(#ff0 20 strength=6)"/>
  <rect clip:name="inst_shadow" x="140" y="100" width="40" height="40" fill="#fff" clip:filter="shadow(#000 2 distance=14)"/>
  <circle clip:name="inst_shape" cx="300" cy="120" r="30"/>
  <rect clip:name="inst_masked" x="260" y="80" width="80" height="80" fill="#0f0" clip:mask="inst_shape"/>
  <g clip:name="inst_lamp" transform="translate(60 220)" clip:switch="off on">
    <circle r="20" fill="#000"/>
    <circle r="20" fill="#f00"/>
  </g>
  <g clip:name="inst_track" clip:play="once">
    <rect clip:name="inst_runner" x="140" y="200" width="40" height="40" fill="#0ff" clip:keys="1 dx=0; 10 dx=200"/>
  </g>
</svg>)svg";

// `left` and `top` give the clip's place in the picture, so one set of points serves both copies.
// Alpha is masked off. The points expect the lamp switched on and the track at its last frame.
void expectShowcaseAt(const Bitmap& picture, int left, int top) {
    const auto at = [&](int x, int y) { return picture.getPixel32(left + x, top + y) & 0xFFFFFF; };
    EXPECT_GT(at(60, 96) >> 16, 0xC0u) << "glow";
    // The square ends at (180, 140), so this point shows the shadow alone, moved about 10 right
    // and down by its distance of 14.
    EXPECT_EQ(at(185, 145), 0u) << "shadow";
    EXPECT_EQ(at(300, 120), 0x00FF00u) << "inside the mask";
    // Inside the green rect, but about 51 from the centre of the mask, whose radius is 30.
    EXPECT_EQ(at(264, 84), 0x24356Bu) << "outside the mask";
    EXPECT_EQ(at(60, 220), 0xFF0000u) << "nested frame";
    // The runner starts at x = 140 and ends 200 further on, covering 340 to 380.
    EXPECT_EQ(at(360, 220), 0x00FFFFu) << "end of the tween";
}

} // namespace

TEST(Host, ClipLooksTheSameLiveAndAsATextureAndBothTakeTaps) {
    Scene scene;
    ClipLibrary::define("showcase", SHOWCASE);
    const auto live = ClipLibrary::create("showcase");
    live->setPosition(50, 100);
    live->addEventListener(MouseEvent::CLICK, closure([&] { live->get<Clip>("inst_lamp")->gotoAndStop("on"); }));
    scene.stage().addChild(live);
    // The lamp's centre at 50 + 60 and 100 + 220 is black before the tap, so red afterwards proves
    // that the click was handled.
    EXPECT_EQ(scene.picture()->getPixel32(110, 320), 0xFF000000);
    scene.tap("inst_lamp");
    // Gives the live track, which plays once, time to reach frame 10.
    scene.wait(1);

    const auto art = ClipLibrary::create("showcase");
    // The texture is made from the clip as it stands, so both states have to be set by hand before
    // it is rasterised.
    art->get<Clip>("inst_lamp")->gotoAndStop("on");
    art->get<Clip>("inst_track")->gotoAndStop(10);
    const auto image = scene.add(make<QuelImage>(QuelUtils::displayObjectToTexture(art)));
    image->setPosition(550, 100);
    bool tapped = false;
    image->addEventListener(MouseEvent::CLICK, closure([&] { tapped = true; }));
    scene.tap(image);
    EXPECT_TRUE(tapped);

    const auto picture = scene.screenshot("clip_live_and_rasterised");
    expectShowcaseAt(*picture, 50, 100);
    expectShowcaseAt(*picture, 550, 100);
}

TEST(Host, ExceptionInAListenerIsReportedAndTheLoopGoesOn) {
    Device device;
    // Announced before the steps that cause the error. It is raised in the first frame, by calling
    // through an empty handle.
    device.expectError("empty handle to runtime::Clip");
    int frames = 0;
    device.stage().addEventListener(Event::ENTER_FRAME, closure([&] {
                                        if (++frames == 1)
                                            Ref<Clip>()->stop();
                                    }));
    device.step(3);
    device.minimise();
    device.step(3);
    // Of the six steps only the first three count, as none that follow `minimise` reaches the
    // listener.
    EXPECT_EQ(frames, 3);
}

TEST(Host, HowMuchALookDrawsNeverChangesWhatADealDraws) {
    using runtime::Random;
    Random::seed(42);
    // Braced initialisers run from left to right, so the array holds the draws in order.
    const double deal[] = {Random::next(), Random::next(), Random::next()};
    Random::seed(42);
    const double firstLook = Random::nextForLooks();
    EXPECT_EQ(Random::next(), deal[0]);
    // Looks are drawn between two deals, and in quantity, so a shared state would shift the values
    // that follow.
    for (int flame = 0; flame < 500; ++flame)
        Random::nextForLooks();
    EXPECT_EQ(Random::next(), deal[1]);
    EXPECT_EQ(Random::next(), deal[2]);
    EXPECT_NE(firstLook, deal[0]) << "the two sequences differ";
}
