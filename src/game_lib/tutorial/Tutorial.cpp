/*
 * Picks and starts the lesson that suits a level and its current round. setupTutorial() has to run
 * before the deal, as it may change a card in CardsToDeal; startTutorial() then lets teachOne()
 * ask the lesson functions in turn. A lesson opens a drop-down panel or the bubble over the store
 * and returns true, while a mere delayed remark returns false. Flags in Settings keep several
 * lessons from coming back.
 */
#include "game_lib/tutorial/Tutorial.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/special_cards/Special_Card.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/tutorial/NewTutorialDropDown.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/tutorial/TutorialCardPointer.h"
#include "game_lib/tutorial/TutorialIntro.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelTarget.h"
#include "runtime/core/Timer.h"
#include "vux/messages/Store.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr int FIRST_LIMITED_PILE_LEVEL = 3;
constexpr double LESSON_DELAY = 0.6;
constexpr double SPARKLE_SCALE = 0.6;
// A card above this line would lie under the lesson's panel.
constexpr double CARD_HIGHLIGHT_Y = 350;

// Level 2's, by tableau.
constexpr std::pair<int, const char*> BONUS_LESSONS[] = {{GameCard::BONUS_WORM, "TUTORIAL_WORM"},
                                                         {GameCard::BONUS_SKYBALL, "TUTORIAL_SKYBALL"},
                                                         {GameCard::BONUS_EXPLOSIVE, "TUTORIAL_BOMB"}};

// Cleared on a level's first board, so the later boards of the same run show no second hazard
// lesson.
bool Special_CardTutorialShown = false;

bool isUnwon(const GameBoard& board, int lessonLevel) {
    return board.CurrentRound == 0 && board.Level->id == lessonLevel && PlayerItems::getLevelStars(lessonLevel) == 0;
}

bool introduces(const GameBoard& board, int itemId) {
    const auto item = PremiumItems::getItem(itemId);
    return item && item->minLevelid() == board.Level->id;
}

ElementList findCardsToHighlight(const GameBoard& board, int bonusKind) {
    ElementList found;
    for (const Ref<GameCard>& card : board.ClickableCards)
        if (card->isBonusCard() && card->Value == bonusKind)
            found.push_back(card);
    return found;
}

// Changes at most one card, and none if an open card of the kind is already there. The change
// waits until the loop is over, because such a card may come after the first convertible one.
void ensureHaveCardToHighlight(const GameBoard& board, int bonusKind) {
    Ref<GameCard> convertible;
    for (const Ref<GameCard>& card : board.CardsToDeal) {
        if (card->Facedown || card->CoverCount > 0)
            continue;
        if (card->isBonusCard() && card->Value == bonusKind)
            return;
        if (!convertible && card->isNormalCard() && card->y() >= CARD_HIGHLIGHT_Y)
            convertible = card;
    }
    if (convertible)
        convertible->setValue(bonusKind, GameCard::SUIT_BONUS);
}

void teach(NewTutorialDropDown::Lesson lesson) {
    make<NewTutorialDropDown>(std::move(lesson))->show();
}

void remarkLater(GameBoard& board, const char* key) {
    TimeMan::callAfter(closure(&board, [key] { teach({.text = L(key)}); }), LESSON_DELAY);
}

// Only the card that the lesson shows can be played, and playing it ends the lesson.
void teachHiLo(GameBoard& board) {
    // teachLevel1() had switched the stage off for the delay. It comes back on before the early
    // return, or a board without a card to show would stay dead to taps.
    board.CardStage->interactive = true;
    if (!board.VisibleDiscard || board.ClickableCards.empty())
        return;
    const Ref<GameCard> card = board.ClickableCards.front();
    const auto panel =
        make<NewTutorialDropDown>(NewTutorialDropDown::Lesson{.text = L("TUTORIAL_HILO"),
                                                              .highlights = ElementList{board.VisibleDiscard, card},
                                                              .closeWhenTapHighlighted = false});
    const auto play = [lesson = panel.get(), shown = card.get()] {
        // A second tap while the panel is leaving must not play the card again.
        if (lesson->isClosing())
            return;
        // Closing comes first: it turns the spotlight off, which puts the card back in its own
        // place before cardClicked() plays it.
        lesson->close();
        shown->MyBoard->IdleTimer->setDelay(GameSettings::TutorialIdleTimeoutMillis);
        TutorialCardPointer::Enabled = true;
        shown->MyBoard->cardClicked(shown);
    };
    const Listener listener = closure(panel, play);
    // However the panel closes, the card is an ordinary one again.
    panel->onCloseFunction = closure(card, [shown = card.get(), listener] {
        shown->removeEventListener(Util::TouchClickEvent, listener);
        shown->setClickable(true);
    });
    panel->show();
    // The card must not be played in the ordinary way during the lesson. `interactive` is set
    // after this call, so that touches still reach the listener.
    card->setClickable(false);
    card->interactive = true;
    card->addEventListener(Util::TouchClickEvent, listener);
}

bool teachLevel1(GameBoard& board) {
    // The second board returns early and so keeps the pointer settings made on the first.
    if (board.CurrentRound == 1) {
        remarkLater(board, "TUTORIAL_KEEP_GOING");
        return false;
    }
    const bool first = board.CurrentRound == 0;
    TutorialCardPointer::ArrowEnabled = first;
    TutorialCardPointer::DrawButtonOnly = !first;
    if (first) {
        board.CardStage->interactive = false;
        TimeMan::callAfter(closure(&board, [&board] { teachHiLo(board); }), LESSON_DELAY);
    } else if (board.CurrentRound == board.Level->par() - 1) {
        // With a par of 5 this is round 4, the fifth board.
        remarkLater(board, "TUTORIAL_LAST_BOARD");
    }
    return first;
}

bool teachLevel2(GameBoard& board) {
    // Rounds 0, 1 and 2 take the worm, the skyball and the explosive; from round 3 on the table
    // has no entry.
    if (board.CurrentRound >= std::ssize(BONUS_LESSONS))
        return false;
    const auto [kind, key] = BONUS_LESSONS[board.CurrentRound];
    // May come out empty. The panel then has a list with nothing to tap and closes itself as soon
    // as it is ready.
    const ElementList cards = findCardsToHighlight(board, kind);
    std::vector<Ref<QuelEmitter>> sparkles;
    for (const Ref<QuelElement>& card : cards) {
        const auto& emitter = sparkles.emplace_back(make<QuelEmitter>(Particles::FireworksConfig));
        card.as<GameCard>()->addChildAt(emitter, 0)->setScale(SPARKLE_SCALE);
        emitter->start();
    }
    // Holds its own copy of the list, since it runs when the panel closes, after this function has
    // returned.
    const auto putOut = [sparkles] {
        for (const Ref<QuelEmitter>& emitter : sparkles) {
            emitter->stop();
            emitter->visible = false;
        }
    };
    teach({.text = L(key), .highlights = cards, .onDone = closure(putOut)});
    return true;
}

bool teachFlawless(GameBoard& board) {
    if (!isUnwon(board, GameSettings::FlawlessTutorialLevel))
        return false;
    teach({.title = L("FLAWLESS"), .text = L("TUTORIAL_FLAWLESS", {{"cards", GameSettings::FlawlessTrigger}})});
    return true;
}

bool teachGreatShot(GameBoard& board) {
    if (!board.GreatShot || GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_NONE ||
        !introduces(board, PremiumItems::ITEMID_GREATSHOT) || Settings::hasSeen(Settings::TUTORIAL_GREATSHOT))
        return false;
    board.GreatShot->startTutorial();
    teach({.title = L("SUPER_COMBO"),
           .text = L("SUPER_COMBO_TUTORIAL", {{"cardcombo", GreatShotMeter::getGreatshotRequirement(0)}}),
           .highlights = ElementList{board.GreatShot},
           .closeOnBackgroundTap = true,
           .onDone = method(board.GreatShot, &GreatShotMeter::stopTutorial)});
    // Marked as soon as the panel is requested, so leaving the level early does not bring the
    // lesson back.
    Settings::setSeen(Settings::TUTORIAL_GREATSHOT);
    return true;
}

bool teachLuckyBounce(GameBoard& board) {
    if (!isUnwon(board, GameSettings::LuckyBounceUnlocksAtLevel))
        return false;
    teach({.text = L("TUTORIAL_LUCKY"), .highlights = findCardsToHighlight(board, GameCard::BONUS_LUCKYBOUNCE)});
    return true;
}

bool teachStore(GameBoard& board) {
    if (board.CurrentRound != 0 || board.Level->id != GameSettings::StoreUnlockLevel || !board.Store ||
        Settings::hasSeen(Settings::TUTORIAL_STORE))
        return false;
    Tutorial::showStoreTutorial();
    return true;
}

// Builds what runs after the bubble closes: the bar may scroll again, the blocker goes, and the
// lesson is marked as seen.
Completion<> endOfStoreLesson(StoreInLevelBase* store, int seenBit, const Ref<QuelElement>& blocker = {}) {
    return closure(store, [store, seenBit, blocker] {
        store->enableScroll(true);
        if (blocker)
            blocker->removeFromParent();
        Settings::setSeen(seenBit);
    });
}

// Needs the item in stock and this level to be the player's current one, so a replay of an earlier
// level does not bring it up.
bool teachZovavezi(GameBoard& board) {
    if (board.CurrentRound != 0 || !introduces(board, PremiumItems::ITEMID_ZOVAVEZI) || !board.Store ||
        PlayerItems::getCurrentLevelID() != board.Level->id ||
        PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_ZOVAVEZI) <= 0)
        return false;
    NewTutorialStoreDialog::showZovaveziTutorial(endOfStoreLesson(board.Store, Settings::TUTORIAL_ZOVAVEZI_STORE));
    return true;
}

bool teachHazard(GameBoard& board) {
    if (Special_CardTutorialShown || !LevelLayout::special_cardsEnabled() || board.Level->isTournament() ||
        !GameSettings::ShowSpecial_CardTutorialAtLevels.contains(board.Level->id))
        return false;
    // The first hazard found fixes the kind, and cards with another are passed over: hazards 2, 5,
    // 2 highlight the first and third card.
    int hazard = GameCard::HAZARD_NONE;
    ElementList cards;
    for (const Ref<QuelElement>& child : board.CardHolder->children()) {
        const auto card = child.as<GameCard>();
        if (!card || card->getSpecial_Card() == GameCard::HAZARD_NONE ||
            (!cards.empty() && card->getSpecial_Card() != hazard))
            continue;
        hazard = card->getSpecial_Card();
        cards.push_back(card);
    }
    // Emptiness is tested first, so that the lookup is not made with HAZARD_NONE. If the kind
    // found has been seen, other kinds on the board are not tried.
    if (cards.empty() || Settings::hasSeen(Special_Card::Special_CardTypeToTutorial.at(hazard)))
        return false;
    Special_CardTutorialShown = true;
    teach({.text = L(fmt::format("INTRO_SPECIAL_CARD_{}", hazard)), .highlights = cards, .closeOnBackgroundTap = true});
    Settings::setSeen(Special_Card::Special_CardTypeToTutorial.at(hazard));
    return true;
}

bool teachOne(GameBoard& board) {
    if (board.Level->isTutorial())
        return board.Level->id == 1 ? teachLevel1(board) : teachLevel2(board);
    // The order is the priority: the first lesson that applies ends the search, so that two do not
    // open together.
    for (const auto lesson : {teachFlawless, teachGreatShot, teachLuckyBounce, teachStore, teachZovavezi, teachHazard})
        if (lesson(board))
            return true;
    return false;
}

// Swallows the taps on the store bar to the right of its first tile.
Ref<QuelElement> blockOtherTiles(const StoreInLevelBase& store) {
    const auto tile = store.getStoreItemInPolePosition();
    if (!tile)
        return nullptr;
    const Point icon{tile->itemWidth(), tile->itemHeight()};
    const Point pole = GameRoot::GameStage->getLayerBase()->globalToLocal(store.getPolePosition());
    // Starts at the right edge of the first tile, taking `pole` as that tile's middle. With pole
    // (60, 700), a tile of 100 by 80 and a visible width of 640, it stands at (110, 660), 580 wide
    // and 80 high.
    const auto blocker = make<QuelTarget>(AppBase::VisibleWidth - pole.x, icon.y);
    blocker->setPosition(pole.x + icon.x / 2, pole.y - icon.y / 2);
    return GameRoot::GameStage->getDefaultUILayer()->addChild(blocker);
}

} // namespace

void Tutorial::startIntro(GameBoard* board, Completion<> next) {
    board->Level->id == FIRST_LIMITED_PILE_LEVEL ? TutorialIntro::showLevel3Intro(next) : next();
}

void Tutorial::setupTutorial(GameBoard* board) {
    if (board->CurrentRound != 0)
        return;
    Special_CardTutorialShown = false;
    TutorialCardPointer::Enabled = false;
    if (isUnwon(*board, GameSettings::LuckyBounceUnlocksAtLevel))
        ensureHaveCardToHighlight(*board, GameCard::BONUS_LUCKYBOUNCE);
}

bool Tutorial::startTutorial(GameBoard* board, Completion<> next) {
    // Scheduled before a lesson is chosen, so the game goes on whether or not there is one.
    TimeMan::callAfterNextFrame(next);
    return teachOne(*board);
}

void Tutorial::showStoreTutorial() {
    const Ref<StoreInLevelBase> store = GameRoot::currentBoard()->Store;
    const bool hasCoins = PlayerItems::getTokens() > 0;
    // Without coins the lesson counts as seen at once and no tile is blocked; with coins it counts
    // only when the bubble closes.
    if (!hasCoins)
        Settings::setSeen(Settings::TUTORIAL_STORE);
    NewTutorialStoreDialog::showDialog(
        L(hasCoins ? "STORE_TUTORIAL_DIALOG" : "STORE_TUTORIAL"),
        endOfStoreLesson(store, Settings::TUTORIAL_STORE, hasCoins ? blockOtherTiles(*store) : nullptr));
}

void Tutorial::showFreePowerupTutorial(QuelElementContainer* target) {
    // A null target makes the bubble point at the free slot. The lesson is marked as seen even if
    // another bubble is up and this one does not show.
    NewTutorialStoreDialog::showDialogOnFreePowerup(L("FREE_POWERUP_TUTORIAL"), target);
    Settings::setSeen(Settings::TUTORIAL_FREE_POWERUP);
}

void Tutorial::showFreePowerupOverflowTutorial(QuelElementContainer* target) {
    NewTutorialStoreDialog::showDialogOnFreePowerup(L("FREE_POWERUP_LOSS"), target);
    Settings::setSeen(Settings::TUTORIAL_FREE_POWERUP_OVERFLOW);
}

} // namespace game_lib
