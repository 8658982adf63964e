// One tableau as authored: where its cards lie, which lies on which, and what is scripted. Dealing never changes it.
#pragma once

#include "game_lib/board/DeckCard.h"

#include <array>

namespace game_lib {

class DrawDeck;

using CardList = std::vector<Ref<GameCard>>;

struct LayoutCardPosition {
    int ID = 0;
    double PosX = 0;
    double PosY = 0;
    double Rotation = 0;
    bool Facedown = false;
    // How many slots lie on this one, and the ids of those that this one lies on. A slot's own lock does not count.
    int Coverage = 0;
    std::vector<int> Covering;
    // The type of the slots that lock this one, or empty.
    std::string Special_CardLock;
    std::string Type;
    // 0 for whatever the deck gives.
    int Value = 0;
    int Suit = 0;
};

class LevelLayout : public Object {
public:
    static constexpr std::string_view TYPE_NORMAL = "N";
    static constexpr std::string_view TYPE_SAND_WEDGE = "D";
    static constexpr std::string_view TYPE_SAND_TRAP = "S";
    static constexpr std::string_view TYPE_WATER_SPECIAL_CARD = "W";
    static constexpr std::string_view TYPE_ROUGH = "R";
    static constexpr std::string_view TYPE_CRABGRASS = "GG";
    static constexpr std::string_view TYPE_POWERUP_RANDOM = "P_RANDOM";
    // The kinds that a "P_RANDOM" slot draws from, each as likely: skyball, worm burner and explosive shot.
    static const std::array<int, 3> RandomBonusCards;

    // From a JSON text, its bytes, a parsed document, or nothing. These throw for a malformed layout.
    explicit LevelLayout(const Value& source = {});
    void initFromJSON(std::string_view text);
    void init(const Value& document);

    static bool isTypeSpecial_Card(std::string_view type);
    // False while a perk keeps the current level free of hazards.
    static bool special_cardsEnabled();
    static void setSpecial_cardsEnabled(bool on) { hazardsSwitch = on; }

    // New cards in slot order, whose faces come out of the deck.
    CardList dealLayout(DrawDeck* deck, bool disableScripting = false) const;
    void insertFoundationCards(DrawDeck* deck) const;
    bool hasSpecial_Cards() const { return ContainsSpecial_Cards; }
    int getBaseScore() const;

    int getPar1() const { return Par1; }
    int getPar2() const { return Par2; }
    int getDrawPileSize() const { return DrawPileSize; }
    void setPar1(int par) { Par1 = par < 0 ? 0 : par; }
    void setPar2(int par) { Par2 = par < 0 ? 0 : par; }
    void setDrawPileSize(int size) { DrawPileSize = size > 0 ? size : -1; }

    std::vector<LayoutCardPosition> Cards;
    // The scripted top of the draw pile, next card first. A place may be empty.
    std::vector<Ref<DeckCard>> FoundationCards;

private:
    void readCovers(const Value& slots);
    void readDrawPileTop(const Value& entries);
    size_t indexOf(int id) const;
    void lockCards(const CardList& cards) const;

    static inline bool hazardsSwitch = true;

    int Par1 = 0;
    int Par2 = 0;
    int DrawPileSize = -1;
    bool ContainsSpecial_Cards = false;
};

} // namespace game_lib
