/*
 * Brings a level into play and holds the perk values that apply to it. startMapGame lets the level
 * customize the board, freezes the active perks and buffs, loads the tableaus, and only then
 * begins the game. The perk queries read the frozen map, which later changes only when a new perk
 * or buff starts. Cards reach the table through addCard, which counts them and lists the open ones
 * in ClickableCards.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/Music.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/ChallengeEvent.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/perksbuffs/ActivePerkBuff.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/Perks.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

// A perk or buff that is stopped during the level keeps its effect until the level ends.
PerkBuffManager::List snapshotOf(PerkBuffManager::List entries) {
    // The list is a copy, so swapping its entries leaves the manager's own list alone.
    for (Ref<ActivePerkBuff>& entry : entries)
        entry = entry->snapshot();
    return entries;
}

} // namespace

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

constexpr int DEFAULT_GAME_TIME = 60;
constexpr double DEAL_FLIGHT_TIME = 0.5;

} // namespace

void GameBoard::startMapGame(const Ref<LevelDescriptor>& level) {
    GameSettings::verifyLevelData(level->id);
    Level = level;
    Levelchallenge = Level->customizeBoard(this);
    applyStartingPerkBuffs();
    GameRoot::Singleton->addEventListener(PerkBuffEvent::PerkBuffStartedEvent,
                                          method(this, &GameBoard::onPerkBuffStarted));
    NewHUD->enableStars(Level->hasStars(), Level->isTournament());
    LevelLayouts::setWorlds(Level->layout());
    // The index is static and outlives a level, so without this reset a new level could begin with
    // a tableau from the middle of its list.
    LevelLayouts::resetLayoutIndex();
    if (Levelchallenge)
        Levelchallenge->addEventListener(ChallengeEvent::MISSION_COMPLETE, method(this, &GameBoard::challengeMet));

    if (Level->isTimed()) {
        TimerDisplay::GAME_TIME = Level->getChallengeTime() > 0 ? Level->getChallengeTime() : DEFAULT_GAME_TIME;
        TimeKeeper->reset();
    }
    if (Level->drawPileCount() > 0)
        _cardFrame->showCardCount();
    const Ref<TournamentEvent> event = Level->isTournament() ? TournamentEvent::getCurrentEvent() : nullptr;
    // -1 stands for no event, also when a tournament level finds no current one.
    TournamentID = event ? event->id : -1;
    CurrentLayout = getLayout();
    Store = make<StoreInLevelBottom_v2>();

    setVisible(true);
    CardStage->visible = true;
    // Cleared before play begins, because onPerkBuffStarted and onDrawComplete do nothing while
    // GameOver is set.
    GameOver = GameFinishing = false;
    Music::stop();
    Music::play(Music::Game, true);
    gameBeginSequence();
    EventUtils::logLevelStart(std::to_string(Level->id));
}

// Copies the best active entries and replaces each with its snapshot. The flag has to be set
// before the three steps that follow, since getPerkBuffValue asks the manager instead of this map
// until then.
void GameBoard::applyStartingPerkBuffs() {
    CurrentActivePerksBuffs = PerkBuffManager::getBestActivePerksAndBuffsMap();
    for (auto& [type, entries] : CurrentActivePerksBuffs)
        entries = snapshotOf(entries);
    hasPerkSnapshot = true;
    applyStartingCardTotal();
    applyFlawlessLevelStart();
    applySuperComboStart();
}

// Adds to the bonus already there, so 2 cards and a perk worth 3 give 5, and a second call would
// count the perk again.
bool GameBoard::applyStartingCardTotal() {
    const PerkBuffValue perk = getPerkBuffValue(PerkBuffType::STARTING_DRAW_TOTAL);
    PerkBuffBonusDrawCards = toInt(PerkBuffBonusDrawCards + perk.value);
    return perk.active;
}

bool GameBoard::applyFlawlessLevelStart() {
    if (!getPerkBuffValue(PerkBuffType::FLAWLESS_LEVEL_START).active)
        return false;
    FlawlessMode::setActive(true);
    FlawlessMode::setFlawlessRun(FlawlessMode::getCardsBeforeFlawlessStarts());
    FlawlessMode::setFlawlessMode(true);
    return true;
}

// A perk worth 0 leaves the meter as it is but is still reported as active.
bool GameBoard::applySuperComboStart() {
    const PerkBuffValue perk = getPerkBuffValue(PerkBuffType::SUPER_COMBO_START);
    if (perk.value > 0) {
        GreatShot->setCombo(toInt(perk.value));
        GreatShot->setProgress(toInt(perk.value));
    }
    return perk.active;
}

// A type without entries gives a shared empty list, so the returned reference is valid and the
// lookup adds nothing to the map.
const std::vector<Ref<ActivePerkBuff>>& GameBoard::perkBuffsOfType(int type) const {
    static const std::vector<Ref<ActivePerkBuff>> none;
    const auto found = CurrentActivePerksBuffs.find(type);
    return found == CurrentActivePerksBuffs.end() ? none : found->second;
}

// Once the snapshot exists, the entries of a type add up: values 2 and 3 give 5. One entry is
// enough to make the result active, even if its value is 0.
PerkBuffValue GameBoard::getPerkBuffValue(int type) const {
    if (!hasPerkSnapshot)
        return PerkBuffManager::getPerkBuffValue(type);
    PerkBuffValue sum;
    for (const Ref<ActivePerkBuff>& entry : perkBuffsOfType(type))
        sum = {sum.value + entry->getValue(), true};
    return sum;
}

// Takes the first entry alone instead of a sum, and gives the neutral factor 1 when there is none.
// Unlike getPerkBuffValue, it does not turn to the manager before the snapshot.
double GameBoard::getPerkBuffFactor(int type) const {
    const auto& entries = perkBuffsOfType(type);
    return entries.empty() ? 1 : entries.front()->getValue();
}

// With others set, all ids are returned, buffs included, whatever the first flag says. With buffs
// alone only buffs pass, and with neither the list is empty.
std::vector<int> GameBoard::getActivePerkBuffIDs(bool buffs, bool others) const {
    std::vector<int> ids;
    for (const auto& [type, entries] : CurrentActivePerksBuffs)
        for (const Ref<ActivePerkBuff>& entry : entries)
            if (others || (buffs && BuffDefHandler::isBuff(entry->getID())))
                ids.push_back(entry->getID());
    return ids;
}

void GameBoard::onPerkBuffStarted(Event& event) {
    if (GameOver || !hasPerkSnapshot)
        return;
    // The whole list of the type is replaced by a fresh snapshot of the best entries, not
    // extended, so an entry is not counted twice.
    if (const auto started = PerkBuffManager::getActivePerkBuffByID(dynamic_cast<PerkBuffEvent&>(event).ID))
        CurrentActivePerksBuffs[started->getType()] =
            snapshotOf(PerkBuffManager::getBestActivePerkBuffForType(started->getType()));
}

void GameBoard::addCard(GameCard* card) {
    if (!card)
        return;
    ++CardsOnBoard;
    CardHolder->addChild(card);
    card->MyBoard = this;
    // An uncovered, unlocked card becomes clickable at once, before its flight from the pile is
    // over.
    if (card->CoverCount == 0 && !card->isLocked())
        setCardClickable(card);

    const Point target = layoutToStage(card->position());
    const auto flight =
        GenericEaser::translate(card, drawPileX(), DECK_Y, target.x, target.y, DEAL_FLIGHT_TIME, GenericEaser::DEACCEL);
    flight->addRotation(0, card->rotation());
    if (DECK_SCALE != 1)
        flight->addProp("scaleX", DECK_SCALE, 1)->addProp("scaleY", DECK_SCALE, 1);
}

// Keeps the card's own flag and ClickableCards in step. Setting a card clickable twice lists it
// once, so code that picks from the list does not meet it twice.
void GameBoard::setCardClickable(GameCard* card, bool flag) {
    card->setClickable(flag);
    if (!flag)
        Util::arrayRemove(ClickableCards, card);
    else if (std::find(ClickableCards.begin(), ClickableCards.end(), card) == ClickableCards.end())
        ClickableCards.push_back(card);
}

} // namespace game_lib
