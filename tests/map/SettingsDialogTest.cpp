/*
 * Boots the whole game in the rig and works the welcome prompt and the settings dialog as a player
 * does, then reads the results from the settings, the local storage, the sounds played and the
 * screen. The choices take effect at different times, and the tests hold to that: language and
 * card type at the tap, a volume when its knob is released, and the card back only when the dialog
 * closes. The SettingsScreen fixture opens the dialog without waiting for it, so each of its tests
 * first decides how far the dialog has come in. The last test runs the game twice over one data
 * folder to see what is kept.
 */
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/LoginScreen_v2.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewSettingsSlider.h"
#include "rig/Child.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Sound.h"
#include "shell/Main_Root.h"
#include "shell/zidezaridi.h"

#include <gtest/gtest.h>

namespace {

using namespace game_lib;

TEST(WelcomePrompt, HoldsTheGameUntilItClosesAndIsNeverShownTwice) {
    rig::Game game;
    game.savePlayer(3);
    game.bootToPrompt();
    game.screenshot("welcome");
    bool answered = false;
    // Asked while the prompt is up, the call reports that it showed nothing and still runs its
    // closure at once, so a caller waiting on the closure is not held up.
    EXPECT_FALSE(LoginScreen_v2::showMailUpsell(closure([&answered] { answered = true; })));
    EXPECT_TRUE(answered);
    // The title screen must wait for the prompt; the last line of the test sees it arrive once the
    // prompt has closed.
    EXPECT_FALSE(TitleScreen::OnTitleScreen);
    game.back();
    EXPECT_TRUE(game.waitUntil([] { return TitleScreen::OnTitleScreen && !LoginScreen_v2::dialog(); }));
}

TEST(WelcomePrompt, PlayActsOnceAFifthOfASecondAfterTheTapAndOpensTheHub) {
    rig::Game game({.width = 1920, .height = 1080, .language = "ja-JP"});
    game.savePlayer(3);
    game.bootToPrompt();
    const auto prompt = LoginScreen_v2::dialog();
    ASSERT_TRUE(prompt);
    const auto play = game.find<StretchableButton>();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->text(), "スタート!");
    game.screenshot("welcome_ja");
    EXPECT_FALSE(game.root->minigame2);
    const Point at = *game.reach(play.get());
    // Two taps in a row at the same point, taken beforehand. The second must not act again, which
    // the later comparison of the hub with itself a second on makes sure of.
    game.tap(at);
    game.tap(at);
    // Looked at right after the taps and again 0.15 s later, the two checks enclose the moment at
    // which the tap acts.
    EXPECT_FALSE(prompt->isClosing());
    game.wait(0.15);
    EXPECT_TRUE(prompt->isClosing());
    const auto hub = game.root->minigame2;
    EXPECT_TRUE(hub);
    game.wait(1);
    EXPECT_EQ(game.root->minigame2, hub);
    EXPECT_TRUE(game.waitUntil([] { return TitleScreen::OnTitleScreen; }));
}

TEST(WelcomePrompt, ItsCloseButtonStartsTheGameWithoutTheHub) {
    rig::Game game;
    game.savePlayer(3);
    game.bootToPrompt();
    game.tap("close_button");
    EXPECT_TRUE(game.waitUntil([] { return TitleScreen::OnTitleScreen && !LoginScreen_v2::dialog(); }));
    // The hub is what sets this button apart from play, after which the same member is filled.
    EXPECT_FALSE(game.root->minigame2);
}

// A game in Japanese on a wide screen with the settings dialog just opened. The dialog is not kept
// in a member; tests reach it through SettingsDialog::instance() or by the names of its controls.
struct SettingsScreen : testing::Test {
    SettingsScreen() : game({.width = 1920, .height = 1080, .language = "ja-JP"}) {
        game.savePlayer(3);
        game.bootIntoGame();
        game.wait(4);
        // Set before the dialog is made, so that it opens on 2 and a later 3 can only come from a
        // choice made in it.
        Settings::setCardBack(2);
        make<SettingsDialog>()->show();
    }

    rig::Game game;
};

TEST_F(SettingsScreen, AppliesEachChoiceAndTheCardBackOnClosing) {
    game.wait(2);
    game.screenshot("settings");
    EXPECT_FALSE(TitleScreen::getNotificationStrip()->isTopHUDShowing());
    for (const char* control : {"cardback3", "frontbtn", "lan1"}) {
        game.tap(control);
        game.wait(0.6);
    }
    const auto slider = game.find("fxSlider").as<QuelElement>();
    // The points are in the slider's own coordinates, so they hold at any screen scale. Going from
    // x 280 to x 150 leaves the knob near the middle, hence about 0.5.
    game.drag(slider->localToGlobal({280, 108}), slider->localToGlobal({150, 108}));
    EXPECT_NEAR(Settings::EffectsVolume, 0.5, 0.05);
    EXPECT_EQ(LocalStorage::Data["mhighcard"].toInt(), 13);
    EXPECT_EQ(L("SOUND"), "SOUND");
    // The tap on cardback3 is only remembered at this point; back closes the dialog and saves it.
    EXPECT_EQ(Settings::CardBack(), 2);
    game.back();
    EXPECT_EQ(Settings::CardBack(), 3);
}

TEST_F(SettingsScreen, ASecondDialogClosesTheFirstAndKeepsItsPlace) {
    game.wait(1);
    // Held in a reference of its own, because instance() names the second dialog from then on.
    // Cleaning up the first must not clear that entry, which the checks below would notice.
    const Ref<SettingsDialog> first = SettingsDialog::instance();
    const auto second = make<SettingsDialog>();
    second->show();
    game.wait(1);
    EXPECT_TRUE(first->isCleanedUp());
    EXPECT_EQ(SettingsDialog::instance(), second);
    EXPECT_TRUE(second->isOnStage());
}

TEST(SettingsOpening, ClosesTheDialogsThatAreOpen) {
    rig::Game game;
    game.savePlayer(3);
    game.bootIntoGame();
    using LevelDialog = NewLevelInNOutDialog;
    ASSERT_TRUE(game.waitUntil([] { return LevelDialog::instance() && LevelDialog::instance()->isOnStage(); }, 40));
    game.wait(2);
    // Keeps the dialog reachable after it has closed, so that its clean-up can be checked.
    const Ref<LevelDialog> levelDialog = LevelDialog::instance();
    make<SettingsDialog>()->show();
    game.wait(2);
    EXPECT_TRUE(levelDialog->isCleanedUp());
    EXPECT_TRUE(SettingsDialog::instance()->isOnStage());
}

TEST_F(SettingsScreen, ADraggedListSavesTheCardNearestItsPlace) {
    game.wait(2);
    const auto card = game.find("cardback2").as<QuelElement>();
    const auto next = game.find("cardback3").as<QuelElement>();
    const Point from = *game.reach(card.get());
    // The distance between neighbouring cards as seen on the stage, with any scaling included. A
    // drag of 1.1 of it to the left moves the list from card 2 to 3.1, and the nearest card is 3.
    const double pitch = next->localToGlobal({0, 0}).x - card->localToGlobal({0, 0}).x;
    game.drag(from, {from.x - 1.1 * pitch, from.y}, 0.5);
    game.wait(1);
    EXPECT_EQ(Settings::CardBack(), 2) << "the card back changes only on closing";
    game.back();
    EXPECT_EQ(Settings::CardBack(), 3);
}

TEST_F(SettingsScreen, KeepsTheCardBackWhenClosedOnItsWayIn) {
    // Two steps in, the dialog is still arriving. Closing it then must not save whatever card its
    // list happens to stand at.
    game.step(2);
    game.back();
    EXPECT_TRUE(game.waitUntil([] { return !SettingsDialog::instance(); }));
    EXPECT_EQ(Settings::CardBack(), 2);
}

TEST(SettingsLayout, FitsAFourByThreeScreenInChinese) {
    rig::Game game({.language = "zh-CN"});
    game.savePlayer(3);
    game.bootIntoGame();
    game.wait(4);
    // Both volumes are set before the dialog is made, as its sliders take their places from them.
    // 0.25 and 1 are exact in binary, so the values can be compared without a tolerance.
    Settings::setMusicVolume(0.25);
    Settings::setEffectsVolume(1);
    make<SettingsDialog>()->show();
    game.wait(2);
    game.screenshot("settings_4x3_zh");
    EXPECT_EQ(game.find("musicSlider").as<NewSettingsSlider>()->value(), 0.25);
    EXPECT_EQ(game.find("fxSlider").as<NewSettingsSlider>()->value(), 1);
    // Each control needs a point at which it can be tapped; one without such a point is reported
    // by its name.
    for (const char* control : {"cardback0", "lan1", "lan2", "lan3", "lan4", "frontbtn", "frontbtn2"})
        EXPECT_TRUE(game.reach(game.find(control).as<QuelElement>())) << control;

    const auto opacity = [&](const char* button) { return game.find(button).as<QuelElement>()->alpha; };
    // Each row holds a button, the card type it must set and the high card stored with it. The
    // chosen button is drawn at full opacity and the other at half, so the second row also shows
    // that the first choice is undone.
    for (const auto& [button, cardType, highcard] : {std::tuple{"frontbtn", 52, 13}, {"frontbtn2", 0, 12}}) {
        game.tap(button);
        game.wait(0.5);
        EXPECT_EQ(shell::Main_Root::cardType, cardType);
        EXPECT_EQ(LocalStorage::Data["mcardType"].toInt(), cardType);
        EXPECT_EQ(LocalStorage::Data["mhighcard"].toInt(), highcard);
        EXPECT_EQ(opacity("frontbtn"), cardType == 52 ? 1 : 0.5);
        EXPECT_EQ(opacity("frontbtn2"), cardType == 52 ? 0.5 : 1);
    }
}

TEST_F(SettingsScreen, AKnobChangesNothingUntilReleasedThenPlaysOnePreview) {
    game.wait(2);
    // Muted on purpose, to tell apart the two previews: the one for music still sounds, the one
    // for effects does not.
    Settings::setMute(true);
    AudioDevice::clearPlayed();
    const double before = Settings::MusicVolume;
    const std::string preview = SoundEffects::Sounds.at("greatshot")->name();
    const auto slider = game.find("musicSlider").as<QuelElement>();
    const Point from = slider->localToGlobal({150, 28}), to = slider->localToGlobal({40, 28});
    // The pointer is worked by hand instead of with drag(), so that the volume and the sounds can
    // be checked while the knob is held.
    game.stage().pointerMove(from.x, from.y);
    game.stage().pointerDown(from.x, from.y);
    game.step(2);
    game.stage().pointerMove(to.x, to.y);
    game.step(5);
    EXPECT_EQ(Settings::MusicVolume, before);
    EXPECT_EQ(AudioDevice::timesPlayed(preview), 0);
    game.stage().pointerUp(to.x, to.y);
    game.step(2);
    EXPECT_LT(Settings::MusicVolume, before);
    // The music's preview is heard through the mute, the effects' is not.
    EXPECT_EQ(AudioDevice::timesPlayed(preview), 1);
    const auto effects = game.find("fxSlider").as<QuelElement>();
    game.drag(effects->localToGlobal({280, 108}), effects->localToGlobal({150, 108}));
    // Still the one from the music slider, so releasing the effects knob has added none.
    EXPECT_EQ(AudioDevice::timesPlayed(preview), 1);
}

// Each run is a child process, and both runs share one data folder.
TEST(SettingsAcrossRuns, KeepVolumesCardBackAndCardTypeButNotTheLanguage) {
    struct Chosen {
        double music, effects;
    };
    // Lives in memory shared with the child processes. An ordinary local written by the first run
    // would not reach the second.
    auto& chosen = rig::sharedWithChildren<Chosen>();
    rig::TemporaryFolder folder;
    // Both runs get the same folder, which outlives them as a local of the test. The first must
    // pass before the second starts, since the second reads what it saved.
    const auto run = [&](const std::string& language, const std::function<void(rig::Game&)>& body) {
        return rig::launch({.width = 1920, .height = 1080, .language = language, .userFolder = folder.path}, body)
            .passed();
    };

    ASSERT_TRUE(run("ja-JP", [&](rig::Game& game) {
        game.savePlayer(3);
        game.bootIntoGame();
        game.wait(4);
        make<SettingsDialog>()->show();
        game.wait(2);
        for (const char* control : {"cardback1", "frontbtn", "lan2"}) {
            game.tap(control);
            game.wait(0.6);
        }
        const auto music = game.find("musicSlider").as<QuelElement>();
        game.drag(music->localToGlobal({150, 28}), music->localToGlobal({60, 28}));
        const auto effects = game.find("fxSlider").as<QuelElement>();
        game.drag(effects->localToGlobal({150, 108}), effects->localToGlobal({240, 108}));
        // Read back rather than predicted, so the second run can ask for exactly the same numbers
        // wherever the drags ended.
        chosen = {Settings::MusicVolume, Settings::EffectsVolume};
        EXPECT_EQ(L("SOUND"), "사운드");
        game.back();
        EXPECT_EQ(Settings::CardBack(), 1);
    }));
    ASSERT_TRUE(run("ja-JP", [&](rig::Game& game) {
        // No player is saved in this run, so everything checked below comes from the folder or
        // from the launch options, the language among them.
        game.load();
        EXPECT_EQ(Settings::MusicVolume, chosen.music);
        EXPECT_EQ(Settings::EffectsVolume, chosen.effects);
        EXPECT_EQ(Settings::CardBack(), 1);
        EXPECT_EQ(L("SOUND"), "音響");
        EXPECT_EQ(shell::Main_Root::cardType, CardImages::CLASSIC_ART);
        EXPECT_TRUE(GameCard::ranksAreNeighbours(13, 1));

        game.startLevel(1);
        game.wait(3);
        int faces = 0;
        for (const Ref<GameCard>& card : game.findAll<GameCard>()) {
            // A card without a rank or lying face down shows no face to compare.
            if (!card->hasRank() || card->Facedown)
                continue;
            // The pictures lie suit after suit from CLASSIC_ART on. With that at 52, the type that
            // frontbtn sets, and thirteen ranks to a suit, a card of Suit 2 and Value 5 has
            // picture 52 + 13 + 5 = 70.
            const size_t art = CardImages::CLASSIC_ART + (card->Suit - 1) * GameCard::RANKS_PER_SUIT + card->Value;
            EXPECT_EQ(card->cardImage()->texture(), CardImages::CardTextures.at(art));
            ++faces;
        }
        // Keeps the loop from passing without having compared a single card.
        EXPECT_GT(faces, 0);
    }));
}

} // namespace
