// What the dialog shows in each mode.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/levelAnimations/LevelInOutAnimation.h"
#include "game_lib/levelAnimations/LevelOutAnimation.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ClipLibrary.h"
#include "shell/Main_Root.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

// Bulbs on one side of the dialog, for groups 1 to 4: 10 a side, 20 in all. The group numbers in
// slot names start at 1, so lookups subtract one.
constexpr std::array SIDE_GROUP_BULBS{2, 4, 3, 1};
constexpr double SIDE_GROUP_DELAY = 0.25;
constexpr int MIRRORED_SIDE_GROUPS = 2;
constexpr int BULBS_PER_STAR = 20;
// With 20 bulbs to a star, each step of the chase lights 5 of them when the layout has every slot.
constexpr int MARQUEE_STEPS = 4;
constexpr double NO_LEADERBOARD_ANIM_OFFSET = 145;

// Frames of link_star_HUD.
constexpr int STAR_EARNED_NOW = 1;
constexpr int STAR_EARNED_BEFORE = 2;

// Gives names such as inst_bulb_G2_3L for the third bulb of group 2 on the left. They must match
// the slots of the layout, since addBulb looks bulbs up by them.
std::string sideBulb(int group, int bulb, char side) {
    return fmt::format("inst_bulb_G{}_{}{}", group, bulb, side);
}

std::string starBulb(int star, int bulb) {
    return fmt::format("inst_bulb_S{}_{}", star, bulb);
}

// An active event is numbered by the tournament now running, a finished one by its last. Without
// an event, or without a last tournament, the result is 0.
int tournamentOrdinal(const TournamentEvent* event) {
    if (!event)
        return 0;
    if (event->isActive())
        return event->getTournamentOrdinal(TournamentEvent::getCurrentTournamentID());
    const auto last = event->getLastTournament();
    return last ? event->getTournamentOrdinal(last->id) : 0;
}

// The worlds whose clearing the game service rewards with an achievement.
constexpr std::array WORLD_MILESTONES{1, 2, 10, 30, 50, 70};

void submitWorldAchievement(int levelNumber) {
    // The division drops the remainder. With n levels to a world, numbers below n give 0, which is
    // no milestone, and 2n to 3n - 1 all give 2, so the same achievement is submitted again on
    // each of those wins.
    const int world = levelNumber / MapWorlds::MAP_LEVELS_PER_WORLD;
    if (std::ranges::find(WORLD_MILESTONES, world) == WORLD_MILESTONES.end())
        return;
    const std::string name = fmt::format("World{}_Clear", world);
    // A milestone for which no id is found is skipped without a report.
    if (const std::string id = shell::Main_Root::achievementId(name); !id.empty())
        shell::Main_Root::me->submit_ach5(name, id);
}

} // namespace

// The order matters. readBoard fills the flags and counts that the objective lines and the edits
// are built from; the edits must be complete before the template is installed with them; the
// lights, buttons and texts are then placed on top of what was hidden.
void NewLevelInNOutDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    readBoard();
    chooseObjectiveLines();

    NewDialogModList edits;
    hideLiveParts(edits);
    writeTitles(edits);
    writeScores(edits);
    chooseAwards(edits);
    prepareAndInstallComponent(TEMPLATE, {}, _clipFrame, edits)->name = "inst_dialog";

    createSideLights();
    // Tournament levels show medals instead of stars, so they need neither the rings of bulbs nor
    // the star texture.
    if (!_isTournament) {
        for (int star = 1; star <= STARS; ++star)
            createStarLights(star);
        // Not the dialog's to dispose, since a star may still be flying when it has gone.
        const auto star = clips::createStopped("link_star_HUD");
        // Scaled before it is rasterised, so the texture is drawn at the size of the star slot
        // rather than stretched afterwards.
        star->setScale(getElementScale("inst_star2").x);
        _starTexture = clips::rasterise(star);
    }
    createButtons();
    createTexts();
    determineOfflineMessage();

    // A paused level gets its marks at once, with no delay or animation.
    if (_dialogMode == MODE_PAUSE)
        for (size_t line = 0; line < objectiveLines.size(); ++line)
            animateCheck(line, 0, true);
    else if (_dialogMode == MODE_SUCCEED)
        celebrate();
}

// Before a level, only the saved stars are read and the other fields keep their zero or false
// defaults, even if a board exists. The same holds when there is no board.
void NewLevelInNOutDialog::readBoard() {
    _previousStars = PlayerItems::getLevelStars(_levelData->id);
    const auto board = GameRoot::currentBoard();
    if (!board || _dialogMode == MODE_BEGIN)
        return;
    totalScore = board->ScoreBase() + board->ScoreBonus();
    _metChallenge = board->Levelchallenge && board->Levelchallenge->isMet();
    _clearedAllCards = board->CurrentRound >= _levelData->par();
    _numStarsEarned = board->NumStarsEarned();
    // After a win the earlier count is worked out from the board instead of the saved value: 3
    // stars earned with 1 of them new gives 2 from before.
    if (_dialogMode == MODE_SUCCEED)
        _previousStars = _numStarsEarned - board->NewStarsEarned;
}

void NewLevelInNOutDialog::chooseObjectiveLines() {
    // An objective not yet met gets no mark in a pause, since it can still be met; a cross appears
    // only on a result. Before the level there are no marks at all.
    const auto markFor = [this](bool met) {
        if (_dialogMode == MODE_BEGIN || (_dialogMode == MODE_PAUSE && !met))
            return ObjectiveLine::NONE;
        return met ? ObjectiveLine::CHECK : ObjectiveLine::CROSS;
    };
    const bool won = _dialogMode == MODE_SUCCEED;
    const std::string words = _levelData->getChallengeDescription();
    const std::string type = _levelData->getChallengeType();
    // With no challenge, or with one of type clearTab, one line says everything. Any other
    // challenge is paired with a second line for clearing the cards.
    if (type.empty() || type == "clearTab") {
        objectiveLines = {{"inst_objective_single", "single", words, markFor(_metChallenge), won}};
        return;
    }
    // A win shows both objectives as met, whatever the separate flags read from the board say.
    const bool met = won || _metChallenge;
    const bool cleared = won || _clearedAllCards;
    objectiveLines = {{"inst_objective1", "1", words, markFor(met), met},
                      {"inst_objective2", "2", L("CLEAR_ALL_CARDS"), markFor(cleared), cleared}};
}

// Hides the template's own copies of whatever is placed live or revealed later, so that nothing is
// drawn twice or too early. A slot that gets a live replacement elsewhere has to be listed here
// too.
void NewLevelInNOutDialog::hideLiveParts(NewDialogModList& edits) const {
    for (const char* slot :
         {"inst_pauseTxt", "inst_noStars", "inst_leftZindle", "inst_rightZindle", "inst_btn_1", "inst_btn_2a",
          "inst_btn_2b", "inst_objective1", "inst_objective2", "inst_objective_single", "inst_greenCheck_1",
          "inst_greenCheck_2", "inst_greenCheck_single", "inst_redX_1", "inst_redX_2", "inst_redX_single"})
        edits.hideElement(slot);

    for (int group = 1; group <= std::ssize(SIDE_GROUP_BULBS); ++group)
        for (int bulb = 1; bulb <= SIDE_GROUP_BULBS[group - 1]; ++bulb)
            edits.hideElement(sideBulb(group, bulb, 'L')).hideElement(sideBulb(group, bulb, 'R'));

    for (int star = 1; star <= STARS; ++star) {
        edits.hideElement(fmt::format("inst_newText_{}", star));
        // The star bulbs are left alone in a tournament, where createStarLights is not called.
        for (int bulb = 1; !_isTournament && bulb <= BULBS_PER_STAR; ++bulb)
            edits.hideElement(starBulb(star, bulb));
    }

    // The shadows follow the buttons of createButtons: one button before the level, two in the
    // other modes.
    if (_dialogMode == MODE_BEGIN)
        edits.hideElement("inst_btn_shadow_2a").hideElement("inst_btn_shadow_2b");
    else
        edits.hideElement("inst_btn_shadow_1");
}

void NewLevelInNOutDialog::writeTitles(NewDialogModList& edits) const {
    edits.setText("inst_worldNum", _isTournament
                                       ? L("LEVEL_SCREEN_TOURNAMENT", {{"num", tournamentOrdinal(_tournamentEvent)}})
                                       : L("LEVEL_SCREEN_WORLD", {{"num", _levelData->worldID}}));
    edits.setText("inst_levelNum", L("LEVEL_SCREEN_LEVEL", {{"num", _levelData->displayNumber()}}));
}

// The large text shows the saved best score before a level and the board's total otherwise. The
// smaller one shows the goal for the first star before a level, repeats the score in a pause with
// no stars, and is hidden in the remaining cases.
void NewLevelInNOutDialog::writeScores(NewDialogModList& edits) const {
    const bool begins = _dialogMode == MODE_BEGIN;
    const std::string score = Util::numberFormat(begins ? PlayerItems::getLevelScore(_levelData->id) : totalScore);
    edits.setText("inst_largeScoreText", L("LEVEL_SCREEN_BEST_SCORE", {{"score", score}}));
    if (begins)
        edits.setText("inst_scoreText",
                      L("LEVEL_SCREEN_SCORE_GOAL", {{"points", Util::numberFormat(_levelData->starCriteria()[0])}}));
    else if (_dialogMode == MODE_PAUSE && _numStarsEarned == 0)
        edits.setText("inst_scoreText", L("LEVEL_SCREEN_SCORE", {{"score", score}}));
    else
        edits.hideElement("inst_scoreText");
}

// The stars of a win are left out, to be revealed one by one.
void NewLevelInNOutDialog::chooseAwards(NewDialogModList& edits) const {
    // Paused with 2 stars and a previous best of 3, stars 1 and 2 take the earned-now frame and
    // star 3 the earned-before one. After a win with 3 stars, 1 of them old, star 1 takes the
    // earned-before frame and the other two stay hidden. In a tournament the stars are all hidden
    // and medals are kept up to the number earned.
    for (int number = 1; number <= STARS; ++number) {
        if (!_isTournament || _numStarsEarned < number)
            edits.hideElement(fmt::format("inst_medal{}", number));

        const std::string star = fmt::format("inst_star{}", number);
        const bool earnedNow = _dialogMode != MODE_SUCCEED && _numStarsEarned >= number;
        if (!_isTournament && (earnedNow || _previousStars >= number))
            edits.setFrame(star, earnedNow ? STAR_EARNED_NOW : STAR_EARNED_BEFORE);
        else
            edits.hideElement(star);
    }
}

// Returns null if the layout has no such slot, and callers must allow for that. The lookup comes
// first, so that the group is not given a bulb with no place to go.
Ref<QuelElementContainer> NewLevelInNOutDialog::addBulb(NewLightGroup& group, const std::string& slot) {
    const NewDialogElementInfo* info = getElementInfo(slot);
    if (!info)
        return nullptr;
    const auto bulb = addChild(group.addBulbMovie());
    bulb->name = slot;
    layoutComponent(bulb, info);
    return bulb;
}

void NewLevelInNOutDialog::createSideLights() {
    for (int number = 1; number <= std::ssize(SIDE_GROUP_BULBS); ++number) {
        for (const auto& [prefix, side] : {std::pair{"left_", 'L'}, {"right_", 'R'}}) {
            const auto group = createLightGroup(prefix + std::to_string(number), NewLightGroup::BULB_ANIMATION_SYNC);
            // Staggers the groups outward by number: 0, 0.25, 0.5 and 0.75 seconds, the same on
            // both sides.
            group->animationDelay = (number - 1) * SIDE_GROUP_DELAY;
            for (int bulb = 1; bulb <= SIDE_GROUP_BULBS[number - 1]; ++bulb) {
                const std::string slot = sideBulb(number, bulb, side);
                const auto placed = addBulb(*group, slot);
                // The layout may draw these inside a mirrored copy of the left-hand ones.
                if (placed && side == 'R' && number <= MIRRORED_SIDE_GROUPS)
                    resolveHorizontallyFlippedComponentLayout(placed, slot);
            }
        }
    }
}

// Puts the same bulbs into two light groups: the ring, which runs them in sequence, and the
// marquee, which runs them in four interleaved steps. The movies are created by the ring and only
// shared with the marquee.
void NewLevelInNOutDialog::createStarLights(int star) {
    const auto ring = createLightGroup(fmt::format("star_{}", star), NewLightGroup::BULB_ANIMATION_SEQUENCE);
    std::array<std::vector<NewLightGroup::Bulb>, MARQUEE_STEPS> steps;
    // On stars 1 and 3, bulbs 1, 2, 3 and 4 go to steps 1, 2, 3 and 0. On star 2 they go to steps
    // 2, 1, 0 and 3. A bulb missing from the layout only makes its step shorter.
    for (int number = 1; number <= BULBS_PER_STAR; ++number) {
        // The chase round the middle star runs the other way.
        const int step = star == 2 ? MARQUEE_STEPS - 1 - number % MARQUEE_STEPS : number % MARQUEE_STEPS;
        if (const auto bulb = addBulb(*ring, starBulb(star, number)))
            steps[step].push_back(bulb);
    }
    const auto marquee = createLightGroup(fmt::format("star_woo_hoo_{}", star), NewLightGroup::BULB_ANIMATION_MARQUEE);
    for (auto& step : steps)
        marquee->addMarqueeSet(std::move(step));
}

// A path inside a group, such as inst_objective1.inst_text, needs its group named so that the
// nested layout is resolved. Texts at the top level leave the group empty.
Ref<QuelTextRendered> NewLevelInNOutDialog::addText(const std::string& path, std::string_view words,
                                                    std::string_view group) {
    const auto text = createAndInstallLiveTextField(TEMPLATE, path, _clipFrame);
    text->setText(words);
    text->name = path;
    if (!group.empty())
        resolveNestedComponentLayout(text, path, group);
    return text;
}

// Outside MODE_BEGIN each objective gets two texts in place: the plain one, visible now, and a
// hidden one in the success or fail style that is kept in the line for later. The hidden one uses
// the same words, so the two can be exchanged.
void NewLevelInNOutDialog::createTexts() {
    if (_dialogMode == MODE_PAUSE)
        addText("inst_pauseTxt", L("LEVEL_SCREEN_PAUSED"));
    else if (_dialogMode == MODE_FAIL && _numStarsEarned == 0)
        addText("inst_noStars", L("LEVEL_SCREEN_NO_STARS"));

    for (ObjectiveLine& line : objectiveLines) {
        addText(line.group + ".inst_text", line.words, line.group);
        if (_dialogMode == MODE_BEGIN)
            continue;
        const std::string path = line.group + (line.showsSuccess ? ".inst_text_success" : ".inst_text_fail");
        line.colouredText = addText(path, line.words, line.group);
        line.colouredText->visible = false;
        line.slotWidth = getElementSize(path).x;
    }
}

void NewLevelInNOutDialog::createMascots() {
    const auto stand = [this](const Ref<Animation>& mascot, std::string_view slot) {
        layoutComponentFromInstance(mascot, slot);
        // The layout call above has to come first, as the position it sets is read back here and
        // shifted by the dialog's resting place and a further 145 in y.
        mascot->setPosition(restPosition() + mascot->position() + Point{0, NO_LEADERBOARD_ANIM_OFFSET});
        mascot->visible = false;
        // Keeping the mascots in this list is what lets disposeAnimations pop them out when the
        // dialog leaves.
        sideAnimations.push_back(mascot);
    };
    const std::string& mapType = _levelData->world()->mapType;
    stand(LevelInOutAnimation::getLeftZindleForMapType(mapType), "inst_leftZindle");
    stand(LevelInOutAnimation::getRightZindleForMapType(mapType), "inst_rightZindle");
}

// Runs only for a win, at the end of building the contents, as it needs the star count from
// readBoard. There may be no flourish for a given count, hence the test.
void NewLevelInNOutDialog::celebrate() {
    if (const auto flourish = LevelInOutAnimation::getLevelOutAnimationForResult(_numStarsEarned))
        sideAnimations.push_back(flourish);

    shell::Main_Root::me->loop_ad(_levelData->displayNumber());
    submitWorldAchievement(_levelData->displayNumber());
    shell::Main_Root::me->submit_score5();
}

} // namespace game_lib
