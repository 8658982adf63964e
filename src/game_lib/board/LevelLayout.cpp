/*
 * Reads a level's layout from JSON into slots and deals cards from them. Covers name slots by ID,
 * so they are resolved only after all slots have been read. A deal makes one card for each slot in
 * the same order, so an index means the same place in both lists, and the covering links and
 * hazard locks rely on this. A missing level object, covers list or named slot throws, while an
 * unknown suit is left to chance.
 */
#include "game_lib/board/LevelLayout.h"

#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/special_cards/Special_Card.h"
#include "runtime/core/Json.h"
#include "vux/messages/Perks.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

constexpr std::pair<std::string_view, int> BONUS_TYPES[] = {
    {"P01", GameCard::BONUS_SKYBALL}, {"P02", GameCard::BONUS_WORM},        {"P03", GameCard::BONUS_EXPLOSIVE},
    {"P04", GameCard::BONUS_CHANCE},  {"P05", GameCard::BONUS_LUCKYBOUNCE}, {"P09", GameCard::BONUS_FIRE},
};

// No authored pile is nearly this deep; an entry beyond it could never be reached.
constexpr int MAX_SCRIPTED_PLACES = 1000;

std::string textOf(const Value& member) {
    return member.isNil() ? std::string() : member.toString();
}

// 0 for "R", which leaves the suit to chance.
std::optional<int> suitOf(std::string_view letter) {
    // The position in the string is the suit number, so "S" gives 2. Lower case, longer text and
    // other letters give no suit.
    const size_t suit = letter.size() == 1 ? std::string_view("RCSDH").find(letter) : std::string_view::npos;
    return suit == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(suit));
}

LayoutCardPosition readSlot(const Value& source) {
    LayoutCardPosition slot;
    slot.ID = source["id"].toInt();
    slot.PosX = source["x"].toNumber();
    slot.PosY = source["y"].toNumber();
    slot.Rotation = source.has("rotation") ? source["rotation"].toNumber() : 0;
    slot.Value = source["value"].toInt();
    slot.Suit = suitOf(textOf(source["suit"])).value_or(0);
    slot.Type = textOf(source["type"]);
    // Face down is the default: anything but exactly "1" leaves the slot face down.
    slot.Facedown = textOf(source["faceUp"]) != "1";
    // A slot has one lock at most, and sand wins when both members are filled. Any text counts,
    // whatever it says.
    if (!textOf(source["sandLocked"]).empty())
        slot.Special_CardLock = LevelLayout::TYPE_SAND_WEDGE;
    else if (!textOf(source["waterLocked"]).empty())
        slot.Special_CardLock = LevelLayout::TYPE_WATER_SPECIAL_CARD;
    return slot;
}

Ref<DeckCard> readScriptedCard(const Value& entry) {
    const std::string text = textOf(entry["value"]);
    // The first two characters are the rank and a third may give the suit in either case: "12h" is
    // rank 12, suit 4. Negative ranks become 0.
    const int rank = std::max(0, toInt(toNumber(text.substr(0, 2))));
    int suit = 0;
    if (rank > 0 && text.size() == 3)
        suit = suitOf(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[2]))))).value_or(0);
    // A separate suit member overrules the letter in the value, and "R" there brings the suit back
    // to chance.
    suit = suitOf(textOf(entry["suit"])).value_or(suit);
    auto card = make<DeckCard>(rank, suit != 0 ? suit : GameCard::randomSuit());
    card->Scripted = true;
    return card;
}

// 0 for a slot that holds no bonus card.
int bonusKindOf(std::string_view type) {
    if (type == LevelLayout::TYPE_POWERUP_RANDOM) {
        const auto& kinds = LevelLayout::RandomBonusCards;
        return kinds[Util::randUint(static_cast<std::uint32_t>(kinds.size()))];
    }
    for (const auto& [code, kind] : BONUS_TYPES)
        if (code == type)
            return kind;
    return 0;
}

Ref<GameCard> chooseCard(const LayoutCardPosition& slot, DrawDeck& deck, bool scripted) {
    // Bonus cards are made outright and take nothing from the deck.
    if (const int kind = bonusKindOf(slot.Type))
        return make<GameCard>(kind, GameCard::SUIT_BONUS);

    // With scripting off, rank and suit count as unset, so only bonus slots are still dealt as
    // authored.
    const int rank = scripted ? slot.Value : 0;
    const int suit = scripted ? slot.Suit : 0;
    if (rank > 0) {
        // Taking the card out of the deck keeps it from turning up again. If the deck has none
        // left, the card is dealt all the same, with a random suit where the slot names none.
        const Ref<DeckCard> found = deck.removeCard(rank, suit);
        return make<GameCard>(rank, suit != 0 ? suit : found ? found->Suit : GameCard::randomSuit());
    }
    if (GameSettings::RandomlyAssignSuit)
        return make<GameCard>(deck.drawRecord()->Value, suit != 0 ? suit : GameCard::randomSuit());
    if (suit != 0) {
        const Ref<DeckCard> found = deck.removeCard(0, suit);
        return make<GameCard>(found ? found->Value : Util::randRangeInt(1, GameCard::RANKS_PER_SUIT + 1), suit);
    }
    return deck.drawCard();
}

void placeCard(GameCard& card, const LayoutCardPosition& slot) {
    card.CoverCount = slot.Coverage;
    card.setPosition(slot.PosX, slot.PosY);
    card.setRotation(slot.Rotation);
    card.setOriginalRotation(slot.Rotation);
    // StartedFacedown keeps the state at the deal, even if Facedown changes later.
    card.Facedown = card.StartedFacedown = slot.Facedown;
}

void applyHazard(GameCard& card, std::string_view type) {
    // A sand wedge slot matches no branch here, because lockCards chooses which of them becomes
    // the wedge.
    if (type == LevelLayout::TYPE_SAND_TRAP)
        card.IsSandTrap = true;
    else if (type == LevelLayout::TYPE_ROUGH)
        card.Special_CardType = GameCard::HAZARD_ROUGH;
    else if (type == LevelLayout::TYPE_WATER_SPECIAL_CARD)
        card.Special_CardType = GameCard::HAZARD_WATER;
    else if (type == LevelLayout::TYPE_CRABGRASS)
        Special_Card::convertCardToCrabgrass(&card);
}

} // namespace

const std::array<int, 3> LevelLayout::RandomBonusCards{GameCard::BONUS_SKYBALL, GameCard::BONUS_WORM,
                                                       GameCard::BONUS_EXPLOSIVE};

LevelLayout::LevelLayout(const Value& source) {
    // A nil source leaves the layout empty, without an error.
    if (source.isString())
        initFromJSON(source.toString());
    else if (source.isBytes())
        initFromJSON(std::string(source.bytes().begin(), source.bytes().end()));
    else if (!source.isNil())
        init(source);
}

void LevelLayout::initFromJSON(std::string_view text) {
    init(parseJson(text));
}

void LevelLayout::init(const Value& document) {
    const Value level = document["level"];
    if (!level.isRecord())
        throw Error("the layout has no \"level\" object");

    const Value slots = level["cards"];
    Cards.clear();
    for (const Value& slot : slots.items()) {
        Cards.push_back(readSlot(slot));
        ContainsSpecial_Cards |= isTypeSpecial_Card(Cards.back().Type);
    }
    readCovers(slots);
    setPar1(level["par"].toInt());
    setPar2(level["par2"].toInt());
    setDrawPileSize(level["DrawPileSize"].toInt());
    readDrawPileTop(level["DrawPileTop"]);
}

size_t LevelLayout::indexOf(int id) const {
    for (size_t index = 0; index < Cards.size(); ++index)
        if (Cards[index].ID == id)
            return index;
    // Throwing spares callers a check, so they can use the result as an index directly. With
    // duplicate IDs the first slot is found.
    throw Error("the layout has no slot " + std::to_string(id));
}

// A slot's "covers" names the slots that lie on it.
void LevelLayout::readCovers(const Value& slots) {
    for (size_t index = 0; index < Cards.size(); ++index) {
        LayoutCardPosition& slot = Cards[index];
        const Value covers = slots[index]["covers"];
        if (!covers.isList())
            throw Error("slot " + std::to_string(slot.ID) + " of the layout has no \"covers\"");
        // A leading -1 marks a slot with nothing on it.
        if (covers[0].toInt() == -1)
            continue;
        for (const Value& id : covers.items()) {
            LayoutCardPosition& above = Cards[indexOf(id.toInt())];
            // A cover of the kind that locks the slot is left out, as the lock already holds the
            // card. A water-locked slot under one water card and one plain card gets a coverage of
            // 1.
            if (slot.Special_CardLock.empty() || slot.Special_CardLock != above.Type) {
                ++slot.Coverage;
                // Covering runs the other way from the source's "covers": it lists the slots lying
                // beneath this one.
                above.Covering.push_back(slot.ID);
            }
        }
    }
}

void LevelLayout::readDrawPileTop(const Value& entries) {
    FoundationCards.assign(entries.items().size(), nullptr);
    for (const Value& entry : entries.items()) {
        if (!entry.has("value"))
            continue;
        const int given = entry.has("index") ? entry["index"].toInt() : -1;
        if (given > MAX_SCRIPTED_PLACES)
            continue;
        // An entry without an index, or with a negative one, goes to the end. A single entry with
        // index 3 makes a list of four whose first three places stay null.
        const size_t place = given >= 0 ? static_cast<size_t>(given) : FoundationCards.size();
        FoundationCards.resize(std::max(FoundationCards.size(), place + 1));
        FoundationCards[place] = readScriptedCard(entry);
    }
}

bool LevelLayout::isTypeSpecial_Card(std::string_view type) {
    return type == TYPE_SAND_WEDGE || type == TYPE_SAND_TRAP || type == TYPE_WATER_SPECIAL_CARD || type == TYPE_ROUGH ||
           type == TYPE_CRABGRASS;
}

bool LevelLayout::special_cardsEnabled() {
    // There may be no current board, in which case the switch alone decides.
    const Ref<GameBoard> board = GameRoot::currentBoard();
    return hazardsSwitch && !(board && board->getPerkBuffValue(PerkBuffType::SPECIAL_CARDS_CLEARED).active);
}

CardList LevelLayout::dealLayout(DrawDeck* deck, bool disableScripting) const {
    // Asked once, so that the whole deal follows the same answer.
    const bool hazards = special_cardsEnabled();
    CardList cards;
    for (const LayoutCardPosition& slot : Cards) {
        const Ref<GameCard> card = cards.emplace_back(chooseCard(slot, *deck, !disableScripting));
        placeCard(*card, slot);
        if (hazards)
            applyHazard(*card, slot.Type);
    }
    // Needs a second pass, because a card may lie on one that comes later in the list.
    for (size_t index = 0; index < Cards.size(); ++index) {
        for (const int id : Cards[index].Covering) {
            const Ref<GameCard>& below = cards[indexOf(id)];
            cards[index]->Covering.push_back(below);
            below->IsSandTrap = cards[index]->IsSandTrap;
        }
    }
    if (hazards)
        lockCards(cards);
    // Images come last, once face, hazard and locks are settled for the deal.
    for (const Ref<GameCard>& card : cards)
        card->setCardImage();
    return cards;
}

void LevelLayout::lockCards(const CardList& cards) const {
    CardList wedges;
    CardList waterCards;
    for (size_t index = 0; index < Cards.size(); ++index) {
        if (Cards[index].Type == TYPE_SAND_WEDGE)
            wedges.push_back(cards[index]);
        else if (Cards[index].Type == TYPE_WATER_SPECIAL_CARD)
            waterCards.push_back(cards[index]);
    }
    if (!wedges.empty()) {
        // One wedge is drawn at random from the wedge slots; the others remain ordinary cards.
        wedges = {wedges[Util::randUint(static_cast<std::uint32_t>(wedges.size()))]};
        wedges.front()->Special_CardType = GameCard::HAZARD_SAND_WEDGE;
    }
    // A sand lock therefore waits on that single wedge, while a water lock lists every water card
    // in the layout.
    for (size_t index = 0; index < Cards.size(); ++index)
        if (const std::string& lock = Cards[index].Special_CardLock; !lock.empty())
            cards[index]->LockedBySpecial_Cards = lock == TYPE_SAND_WEDGE ? wedges : waterCards;
}

void LevelLayout::insertFoundationCards(DrawDeck* deck) const {
    if (deck->length() == 0)
        return;
    // Starts at the top card, or just below it when the top one is already shown: with 20 cards
    // that is 19 or 18. Null entries use up a position too, so later cards keep their authored
    // depth.
    int position = deck->length() - (deck->getTopCard()->Shown ? 2 : 1);
    for (const Ref<DeckCard>& card : FoundationCards)
        deck->replaceCard(card, position--);
}

int LevelLayout::getBaseScore() const {
    double score = GameSettings::ClearTableauPoints;
    for (const LayoutCardPosition& slot : Cards) {
        score += GameSettings::CardPoints;
        // The stack bonus goes to slots that lie on no other. With 100 a card, 500 a stack and
        // 1000 for the tableau, three slots of which one is at the bottom give 1800.
        score += slot.Covering.empty() ? GameSettings::ClearStackPoints : 0;
    }
    return toInt(score);
}

} // namespace game_lib
