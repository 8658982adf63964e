/*
 * Builds objectives from a type name and holds the helpers that the rules share. A table maps each
 * name to a builder and to what is known about its parameter. buildChallenge looks up the name,
 * makes the rule, sets its type and only then builds the meter. From there the rules report
 * through showProgress and succeed, which drive that meter.
 */
#include "game_lib/map/challenge/LevelChallenge.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/challenge/ChallengeEvent.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/ComboChallenge.h"
#include "game_lib/map/challenge/CountChallenges.h"
#include "game_lib/map/challenge/ModeChallenges.h"
#include "game_lib/map/challenge/SweeperChallenge.h"
#include "game_lib/root/GameRoot.h"
#include "vux/messages/Perks.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace game_lib {

namespace {

using Params = LevelChallenge::Params;

template <class Rule>
Ref<LevelChallenge> plain(const Params&) {
    return make<Rule>();
}

template <class Rule>
Ref<LevelChallenge> withParams(const Params& params) {
    return make<Rule>(params);
}

// Puts the qualifier second, whatever the caller had there: {7} for red cards becomes {7,
// QUALIFIER_RED}. An absent length is passed as 0, for which ComboChallenge takes its default.
template <ComboChallenge::Qualifier qualifier, class Rule = RunChallenge>
Ref<LevelChallenge> run(const Params& params) {
    return make<Rule>(Params{params.empty() ? 0 : params[0], qualifier});
}

struct Kind {
    std::string_view name;
    Ref<LevelChallenge> (*build)(const Params&);
    bool numeric = true;
    bool needsParam = true;
};

using C = ComboChallenge;

// Names must match the constants in LevelChallenge exactly, as the lookup is case-sensitive. Only
// the combo uses ComboChallenge itself, so only there does a draw break the run. The entries
// without named fields keep both defaults: numeric, and in need of a parameter.
constexpr Kind KINDS[] = {
    {C::COMBO, run<C::QUALIFIER_NONE, ComboChallenge>},
    {C::RED, run<C::QUALIFIER_RED>},
    {C::NO_RED, run<C::QUALIFIER_NOT_RED>},
    {C::BLACK, run<C::QUALIFIER_BLACK>},
    {C::NO_BLACK, run<C::QUALIFIER_NOT_BLACK>},
    {C::ALTERNATE, run<C::QUALIFIER_RED_BLACK_ALTERNATING>},
    {C::FACE, run<C::QUALIFIER_FACECARDS>},
    {C::NO_FACE, run<C::QUALIFIER_NOT_FACECARDS>},
    {C::HEARTS, run<C::QUALIFIER_HEARTS>},
    {C::NO_HEARTS, run<C::QUALIFIER_NOT_HEARTS>},
    {C::CLUBS, run<C::QUALIFIER_CLUBS>},
    {C::NO_CLUBS, run<C::QUALIFIER_NOT_CLUBS>},
    {C::DIAMONDS, run<C::QUALIFIER_DIAMONDS>},
    {C::NO_DIAMONDS, run<C::QUALIFIER_NOT_DIAMONDS>},
    {C::SPADES, run<C::QUALIFIER_SPADES>},
    {C::NO_SPADES, run<C::QUALIFIER_NOT_SPADES>},
    {C::DESCENDING, run<C::QUALIFIER_DESCENDING>},
    {C::ASCENDING, run<C::QUALIFIER_ASCENDING>},
    {.name = C::FLAWLESS, .build = plain<FlawlessChallenge>, .numeric = false, .needsParam = false},
    {.name = C::FEVER, .build = plain<FeverModeChallenge>, .numeric = false, .needsParam = false},
    {.name = C::FIRE, .build = plain<FireModeChallenge>, .numeric = false, .needsParam = false},
    {.name = C::CLEARTAB, .build = plain<ClearTableauChallenge>, .numeric = false, .needsParam = false},
    {.name = C::NO_MISTAKES, .build = plain<NoMistakeChallenge>, .numeric = false, .needsParam = false},
    {.name = C::DRAWLIMIT, .build = withParams<DrawLimitChallenge>, .numeric = false},
    {.name = C::SWEEPER, .build = withParams<SweeperChallenge>, .numeric = false},
    {.name = C::SCORE, .build = withParams<ScoreChallenge>, .needsParam = false},
};

// Returns null for an unknown name, which callers must handle.
const Kind* findKind(std::string_view name) {
    const Kind* found = std::ranges::find(KINDS, name, &Kind::name);
    return found != std::end(KINDS) ? found : nullptr;
}

} // namespace

// Defined here, where ChallengeUI is a complete type; the header only declares it.
LevelChallenge::LevelChallenge() = default;
LevelChallenge::~LevelChallenge() = default;

bool LevelChallenge::isNumericChallenge(const std::string& typeName) {
    const Kind* kind = findKind(typeName);
    return kind && kind->numeric;
}

bool LevelChallenge::requiresParam(const std::string& typeName) {
    const Kind* kind = findKind(typeName);
    // An unknown type is said to need a parameter, though isNumericChallenge denies that it is
    // numeric.
    return !kind || kind->needsParam;
}

std::string LevelChallenge::getDescription(const std::string& typeName, const Params& params) {
    if (typeName == SWEEPER)
        return L("SWEEPER_MISSION_DESCRIPTION",
                 {{"combo", param(params, 0, SweeperChallenge::DEFAULT_NUM_COMBOS)},
                  {"combosize", param(params, 1, SweeperChallenge::DEFAULT_COMBO_SIZE)}});
    std::string key = "MISSION_" + typeName;
    // "onlyRedCards" gives the key MISSION_ONLYREDCARDS. The unsigned char matters because toupper
    // is undefined for negative values.
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return L(key, {{"num", Util::numberFormat(param(params, 0))}});
}

Ref<LevelChallenge> LevelChallenge::buildChallenge(const std::string& typeName, const Params& params) {
    // With this perk active every objective, even of an unknown name, is replaced by clearing the
    // tableaus.
    const bool waived =
        board() && board()->getPerkBuffValue(msg::PerkBuff::PerkBuffType::CLEAR_LEVEL_MISSION_ALL).active;
    const Kind* kind = findKind(waived ? CLEARTAB : typeName);
    if (!kind) {
        trace("unknown challenge type " + typeName);
        return nullptr;
    }
    const Ref<LevelChallenge> challenge = kind->build(params);
    // The type must be set before buildUI, which picks the meter by it. buildUI is virtual and so
    // cannot be left to the base constructor, where the rule's override would not yet be reached.
    // The description also follows this type, so a replaced objective shows its own text.
    challenge->type = kind->name;
    challenge->buildUI(getDescription(challenge->type, params));
    return challenge;
}

void LevelChallenge::onChallengeObjectiveComplete(bool success) {
    dispatchEvent(ChallengeEvent(ChallengeEvent::MISSION_COMPLETE, success));
}

void LevelChallenge::buildUI(const std::string& description) {
    ui = make<ChallengeUI>(type, description);
}

Ref<GameBoard> LevelChallenge::board() {
    return GameRoot::currentBoard();
}

int LevelChallenge::param(const Params& params, size_t index, int fallback) {
    return index < params.size() ? params[index] : fallback;
}

std::string LevelChallenge::formatProgress(int count, int target) {
    return fmt::format("{}/{}", count, target);
}

// Adds the cards now on the board to those of the later rounds. With 4 left in round 1 of {20, 18,
// 22}, 4 + 22 = 26 are to come; the current round's 18 is not added. Without any counts the answer
// is yes, so an objective is not given up for lack of data.
bool LevelChallenge::cardsRemainFor(int needed) {
    const std::vector<int> counts = LevelLayouts::getWorldCardCounts();
    int toCome = board()->CardsOnBoard;
    for (size_t later = board()->CurrentRound + 1; later < counts.size(); ++later)
        toCome += counts[later];
    return counts.empty() || toCome >= needed;
}

// Needs a meter, unlike succeed, so a rule that may have none must check first. The cast keeps 3
// of 7 from becoming 0 by integer division, and a target of 0 gives an empty bar.
void LevelChallenge::showProgress(int count, int target) {
    ui->setProgress(target > 0 ? static_cast<double>(count) / target : 0, formatProgress(count, target));
}

void LevelChallenge::succeed() {
    // Set before the meter is told, and set even when there is no meter.
    met = true;
    if (ui)
        ui->showChallengeMet();
}

} // namespace game_lib
