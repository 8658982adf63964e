/*
 * Plays the short intro with a small clip drawn for the test, whose plain colours let single
 * pixels show the sign's language and the angle of the blades. It then closes the intro, creates
 * another at once and checks that the first is really destroyed.
 */
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "rig/Scene.h"
#include "runtime/display/ClipLibrary.h"

#include <gmock/gmock.h>

using namespace game_lib;

namespace {

// A blue sky, a sign that is red only in Japanese, and blades that are drawn off their origin.
void defineIntroClip() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip" clip:frames="265">
        <rect clip:name="inst_sky" width="1024" height="768" fill="#00f"/>
        <rect clip:name="inst_windmillNose" x="490" y="290" width="20" height="20"/>
        <g clip:name="inst_windmillBlades"><rect x="403" y="294" width="200" height="20" fill="#fff"/></g>)";
    for (const std::string part :
         {"clouds", "mountains", "volcano", "mgOn", "mgOff", "gateOn", "gateOff", "wallOn", "wallOff", "fg"})
        svg += "<clip:box name='inst_" + part + "' w='4' h='4'/>";
    for (const std::string part : {"signOn", "signOff"})
        svg += "<g clip:name='inst_" + part + R"('><g clip:name="inst_sign" clip:switch="EN JA">
            <rect width="50" height="50"/><rect width="50" height="50" fill="#f00"/></g></g>)";
    ClipLibrary::define("ts_link_intro_anim", svg + "</svg>");
}

TEST(Intro, TheShortOneFreezesWithATurningWindmillUntilItIsClosed) {
    rig::Scene scene;
    LocalizedStrings::init("ja-JP");
    defineIntroClip();
    // Held weakly, so that the test does not keep the intro alive and can see it destroyed at the
    // end.
    Weak<IntroAnimation> intro = IntroAnimation::CreateIntroAnimation();
    int completions = 0;
    intro->setAnimType(IntroAnimation::INTRO_TYPE_SHORT);
    intro->SetOnComplete(closure([&] { ++completions; }));
    intro->Play();
    scene.wait(2.9);
    EXPECT_EQ(completions, 0);
    scene.wait(0.1);
    EXPECT_EQ(completions, 1);

    scene.wait(7.5); // a quarter turn
    const auto still = scene.picture();
    EXPECT_EQ(still->getPixel32(25, 25), 0xFFFF0000);
    // The bar lay level from x 403 to 603 around y 304. After a quarter turn it stands upright, so
    // the point above the hub is white and its old left end shows the blue sky.
    EXPECT_EQ(still->getPixel32(503, 220), 0xFFFFFFFF);
    EXPECT_EQ(still->getPixel32(420, 304), 0xFF0000FF);

    IntroAnimation::CloseAnimation();
    EXPECT_FALSE(IntroAnimation::isPlaying());
    // Created while the first may still be closing, whose clean-up must not clear the new
    // instance.
    const auto second = IntroAnimation::CreateIntroAnimation();
    scene.wait(0.6);
    EXPECT_FALSE(intro);
    EXPECT_EQ(IntroAnimation::instance(), second);
    EXPECT_EQ(completions, 1);
}

} // namespace
