/*
 * Builds the board's scene and shared state, resets it for a new game, and answers small questions
 * about the level's rules. The constructor makes what needs no stage; init then creates the card
 * stage, fits the geometry, and adds the layers, the draw pile and the HUD parts, each step
 * relying on the ones before it. CardStage hangs from the game stage and not from the board, so
 * its visibility and removal are handled separately. Random numbers come from a master generator
 * that seeds the one used for dealing.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelElement.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelEmitterConfig.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTarget.h"
#include "runtime/core/Timer.h"
#include "zqf/AppBase.h"
#include "zqf/SeededRand.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double WIDE_DECK_DROP = 15;
constexpr double WIDE_DECK_SCALE = 0.9;
constexpr double HUD_HIDDEN_Y = -130;
constexpr int STACKED_BACKS = 7;

// A layout scale above 1 counts as wide; the draw pile then sits lower and is drawn slightly
// smaller.
bool isWideLayout() {
    return Platform::current->layoutScale > 1;
}

// The offsets keep the middle of the screen fixed when layoutToStage scales a position. At scale
// 1.2 and a width of 1000, growth is 0.2 and the x offset is -100, so x 500 maps to 600 - 100 =
// 500.
void fitGeometryToScreen() {
    const double growth = Platform::current->layoutScale - 1;
    GameBoard::LayoutOffsetX = -growth * AppBase::ScreenWidth / 2;
    GameBoard::LayoutOffsetY = -growth * AppBase::ScreenHeight / 2;
    GameBoard::DECK_Y = GameBoard::DECK_Y_BASE + (isWideLayout() ? WIDE_DECK_DROP : 0);
    GameBoard::DECK_SCALE = isWideLayout() ? WIDE_DECK_SCALE : 1;
}

Ref<QuelElementContainer> addLayer(QuelElementContainer& parent, const char* name, bool interactive = true) {
    auto layer = parent.addChild(make<QuelElementContainer>());
    layer->name = name;
    layer->interactive = interactive;
    return layer;
}

// Starts hidden and spans the visible width, which begins at VisibleOffset and not at 0.
Ref<QuelRect> addDarkener(QuelElementContainer& parent, double alpha) {
    auto rect = parent.addChild(make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0));
    rect->setX(AppBase::VisibleOffset);
    rect->alpha = alpha;
    rect->visible = false;
    return rect;
}

} // namespace

GameBoard::GameBoard() {
    Singleton = this;
    Minilog = make<MiniLog>();
    // The generators must exist before the deck, which is constructed with Rand.
    seedGenerators();
    Draw = make<DrawDeck>(Rand);
    MagicDealProbs = GameSettings::MagicDealUnplayableProbs.numbers();
    IdleTimer = make<Timer>(GameSettings::IdleTimeoutMillis, 1, method(this, &GameBoard::onIdleTimer));
    PowerupPauser = make<Powerups>();
    _hudState = HUDState::createHiddenState(this);
}

GameBoard::~GameBoard() {
    releaseCards();
}

// MasterRand gets a random seed and hands out the seed for Rand. On boards without a limited deck,
// nextBoard takes another seed from it for each later tableau, so a whole game follows from the
// single master seed.
void GameBoard::seedGenerators() {
    MasterRand = make<SeededRand>(Util::randUint(UINT32_MAX));
    Rand = make<SeededRand>(MasterRand->rand());
}

void GameBoard::init(const Ref<LevelDescriptor>& level) {
    CardStage = addLayer(*GameRoot::GameStage->getLayerBase(), "CardStage");
    Textures::Cards->bind(GameRoot::GameStage);
    addEventListener(Event::REMOVED_FROM_STAGE, method(this, &GameBoard::onRemovedFromStage));
    // The deck's height and scale are set here because buildDrawPile reads them below.
    fitGeometryToScreen();

    // The HUD container comes before the layers, since buildLayers puts it on its own layer and
    // ScoreDisplay takes it too.
    NewHUD = make<HUDContainer>(level);
    buildLayers();
    buildDrawPile();

    TimeKeeper = make<TimerDisplay>(this);
    Score = make<ScoreDisplay>(NewHUD);
    Longdrive = make<LongDrive>(this);
    GreatShot = make<GreatShotMeter>(this);
    FlawlessMode::init();

    ZeredusWildParticles = DrawArea->addChild(make<QuelEmitter>(Particles::JokerWildConfig));
    ZeredusWildParticles->setPosition(DISCARD_X, DECK_Y);
}

// Children are added from back to front, so the order of these calls decides what covers what.
// Moving one changes the picture even where nothing else depends on it.
void GameBoard::buildLayers() {
    UnderCards = addLayer(*CardStage, "UnderCards");
    GameEffects = make<GameBoardEffects>(this);

    _cardFrameY = CardFrame::restY();
    _cardFrame = make<CardFrame>();
    _cardFrame->setY(_cardFrameY);
    _cardFrame->setCardCount(2);
    _cardFrame->visible = false;
    UnderCards->addChild(_cardFrame);

    CardHolder = addLayer(*CardStage, "CardHolder");
    DrawArea = addLayer(*CardStage, "DrawArea");
    // Remembers where the draw area rests before anything moves it.
    _drawPileY = DrawArea->y();
    HUDStage = addLayer(*CardStage, "HUDStage");
    HUDStage->addChild(NewHUD)->setPosition(AppBase::VisibleOffset, HUD_HIDDEN_Y);
    CardEffects = addLayer(*CardStage, "CardEffects", false);
    // The frame itself lies under the cards while its front part goes above the card effects, so
    // cards can pass between the two.
    CardStage->addChild(_cardFrame->front);
    Background::reparentForeground(CardStage);

    PowerupDarken = addDarkener(*CardStage, 0.5);
    DoubleDealDarken = addDarkener(*CardStage, 0.5);
    EndGameDarken = addDarkener(*CardStage, 0.6);
    EndGameDarken->interactive = false;
    // Added after the darkeners, so bursts started by startBurst stay bright when the board is
    // dimmed.
    StageEffects = addLayer(*CardStage, "StageEffects", false);
}

// Stacks seven card backs, each a little to the right of and above the one before: the first sits
// at (-13, 12), the last at (3.2, 0). DrawButton is overwritten on each pass and ends up as the
// top card, which is the one that stands for the draw pile in cardClicked.
void GameBoard::buildDrawPile() {
    DrawButtonContainer = addLayer(*DrawArea, "DrawButtonContainer", false);
    DrawButtonContainer->setPosition(DRAW_X, DECK_Y);
    for (int i = 0; i < STACKED_BACKS; ++i) {
        DrawButton = DrawButtonContainer->addChild(make<GameCard>(0, GameCard::SUIT_BACK));
        DrawButton->MyBoard = this;
        DrawButton->setPosition(i * 2.7 - 13, 12 - 2 * i);
        DrawButton->setScale(DECK_SCALE);
        DrawButton->setRotation(-7);
    }
    // The top card leaves the non-interactive container so that it can take touches. Adding the
    // container's position keeps it in the same place under its new parent.
    DrawArea->addChild(DrawButton)->setPosition(DrawButton->position() + DrawButtonContainer->position());

    DrawHitArea = CardStage->addChild(make<QuelTarget>(150, 140));
    DrawHitArea->name = "DrawHitArea";
    DrawHitArea->setOffsetX(DrawHitArea->Width / 2);
    DrawHitArea->setPosition(DRAW_X, 620);
    DrawHitArea->addEventListener(Util::TouchClickEvent, method(this, &GameBoard::onDrawAreaTapped));
    setDrawClickable(true);
}

// A tap on the hit area is handled as a tap on the top back. The event stops here so that one
// touch isn't passed on as a second tap.
void GameBoard::onDrawAreaTapped(Event& event) {
    event.stopPropagation();
    cardClicked(DrawButton);
}

// CardStage isn't a child of the board, so it would stay on the game stage if it weren't removed
// here.
void GameBoard::onRemovedFromStage() {
    removeEventListener(Event::REMOVED_FROM_STAGE, method(this, &GameBoard::onRemovedFromStage));
    CardStage->removeFromParent();
}

// Returns a board that has been through init to its state before the first deal. The scene built
// by init is kept; discards, tableau cards, counters and displays are cleared.
void GameBoard::reset() {
    LevelLayouts::resetLayoutIndex();
    seedGenerators();
    setVisible(true);
    CardStage->visible = true;
    GameOver = InLeewayPeriod = false;

    // The exchange clears the member while handing the old card to removeChild, so no pointer to a
    // removed discard is left behind.
    DrawArea->removeChild(std::exchange(VisibleDiscard, nullptr));
    DrawArea->removeChild(std::exchange(VisibleDiscard2, nullptr));
    VisibleDiscardIndex = VisibleDiscard2Index = NumDiscarded = CurrentRound = 0;
    CurrentFrameNumber = 0;

    TimeKeeper->reset();
    Score->reset();
    Longdrive->reset();

    CardHolder->removeChildren();
    // Emptying the holder bypasses removeCard, so the count and the card lists have to be cleared
    // by hand.
    CardsOnBoard = 0;
    ClickableCards.clear();
    CrabgrassCards.clear();

    FlawlessMode::setActive(false, true);
    Minilog->reset();
    _cardFrame->visible = DrawArea->visible = true;
}

Ref<LevelLayout> GameBoard::getLayout() {
    return LevelLayouts::getNextLayout();
}

Ref<HUDState> GameBoard::getHUDState() {
    return _hudState;
}

// False as long as no level is set.
bool GameBoard::isLimitedDeck() const {
    return Level && Level->gameMode->isLimitedDrawPile;
}

// The force setting wins outright; otherwise both the tournament setting and a tournament level
// are needed.
bool GameBoard::shouldUse52CardDeckRules() const {
    return GameSettings::Setting52Card_Force52CardDeck ||
           (GameSettings::Setting52Card_Use52CardDeckForTournament && Level && Level->isTournament());
}

Point GameBoard::layoutToStage(Point position) {
    return position * Platform::current->layoutScale + Point{LayoutOffsetX, LayoutOffsetY};
}

// Returns a new list that holds its own references, so callers may remove cards from the holder
// while they go through it. Children that aren't cards are left out.
CardList GameBoard::tableauCards() const {
    CardList cards;
    for (const Ref<QuelElement>& child : CardHolder->children())
        if (auto card = child.as<GameCard>())
            cards.push_back(std::move(card));
    return cards;
}

void GameBoard::startBurst(const Ref<QuelEmitterConfig>& config, Point at, double seconds) {
    emitBurst(StageEffects, config, at, seconds);
}

// Level must be set, because the failure count and item chance are looked up by its id, whatever
// `levelId` says.
void GameBoard::reportProgress(const std::string& name, int levelId, const std::string& label, const Value& extra) {
    const Value data = EventUtils::buildGamePlayRollUp(this, Value::record());
    data.set("seq_failed", DynamicDifficulty::getLevelFailureCount(Level->id));
    data.set("item_chance", DynamicDifficulty::getDynamicDifficultyPowerupChance(Level->id));
    // Written last, so an extra entry replaces a standard one with the same key.
    for (const auto& [key, value] : extra.entries())
        data.set(key, value);
    EventUtils::customEvent(name, 1, std::to_string(levelId), "story", "quests", label,
                            EventUtils::addTournamentData(this, data));
}

} // namespace game_lib
