/*
 * Keeps the player's sticker sets in memory and asks the server for stickers when something is
 * achieved. A full fetch rebuilds the map of sets, while the reply to an award replaces just the
 * sets already in it, then goes to the tutorial dialog or to the stickers on screen, and last to
 * analytics. The queries about findables and rewards walk the same map, so they find nothing until
 * a fetch has answered. Pictures are held apart from the sets, in a map by image name that counts
 * its users.
 */
#include "game_lib/collections/Collections.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/GameAssets.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/collections/CollectionUIManager.h"
#include "game_lib/collections/NewFeatureCollections.h"
#include "game_lib/collections/PlayerCollection.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "runtime/storage/Files.h"
#include "zqf/ClientVersion.h"

#include <algorithm>

namespace game_lib {

namespace {

using Action = msg::GiveCollectionItem::CollectionAction;

constexpr double PICTURE_SIZE = 256;

// Sends nothing while the player is below the unlock level: with an unlock level of 12, level 11
// is refused and level 12 goes through. This holds for every award here, the tutorial's included.
void requestAward(int action, int levelId = 0) {
    if (PlayerItems::getCurrentLevelID() < GameSettings::CollectionsUnlockLevel)
        return;
    const auto request = make<msg::GiveCollectionItem>();
    request->setAction(action);
    request->setVersion(CLIENT_BUILD);
    // Zero means that the award belongs to no level, and the field is then left unset.
    if (levelId > 0)
        request->setLevelId(levelId);
    GameRoot::sendMessage(request, &Collections::onGiveCollectionItemReply);
}

// Awards earned in play need a board with a level that has stars and is no tournament. Otherwise
// the request is dropped silently, so callers need not check.
void requestAwardInLevel(int action) {
    const auto board = GameRoot::currentBoard();
    if (board && board->Level && !board->Level->isTournament() && board->Level->hasStars())
        requestAward(action, board->Level->id);
}

// Turns an action into the name that analytics knows. The two ranges are tested first and build
// their names: the star name carries the action's own number, while purchases are counted from 1,
// so LEVEL_1_PURCH gives "purchase_level_1". An action without a name is reported as its bare
// number.
std::string eventNameFor(int action) {
    static const std::map<int, std::string> NAMES = {
        {Action::CLEAR_TABLEAU, "clear_tableau"},     {Action::EARN_STAR, "increment_star_total"},
        {Action::ACCEPT_LIFE, "accept_life"},         {Action::DAILY_MISSION, "post_challenge_score"},
        {Action::POST_SCORE, "post_challenge_score"}, {Action::UNLOCK_WORLD, "unlock_world"},
        {Action::BUNDLE_PURCH, "bundle_purchase"},    {Action::TUTORIAL, "tutorial"},
    };
    if (action >= Action::EARN_1_STAR && action <= Action::EARN_3_STAR)
        return "earn_hole_star_" + std::to_string(action);
    if (action >= Action::LEVEL_1_PURCH && action <= Action::LEVEL_5_PURCH)
        return "purchase_level_" + std::to_string(action - Action::LEVEL_1_PURCH + 1);
    return NAMES.contains(action) ? NAMES.at(action) : std::to_string(action);
}

void reportItemsWon(msg::GiveCollectionItemReply& reply) {
    const auto board = GameRoot::currentBoard();
    // The state of play is added just while a game is running. It is built once for the whole
    // reply.
    const Value rollUp = board && !board->GameOver ? EventUtils::buildGamePlayRollUp(board) : Value();
    for (const auto& item : reply.items()) {
        // Each item gets its own record, as the fields set below would otherwise be written into
        // the shared roll-up.
        const Value data = rollUp.isRecord() ? rollUp.deepCopy() : Value::record();
        const std::string setId = std::to_string(item->collectionId());
        data.set("sticker_set_name", "stickers_set_" + setId);
        data.set("sticker_name", asciiLower(item->image()));
        data.set("sticker_category", "n/a");
        EventUtils::customEvent(eventNameFor(reply.action()), 1, "1", "collectables", setId, std::to_string(item->id()),
                                data);
    }
}

} // namespace

// The old sets are dropped only when a proper reply is in hand, so a failed request leaves the
// player with what was there before. The strip is refreshed after the caller's completion, in both
// cases.
void Collections::updateFromServer(Completion<> onComplete) {
    const auto request = make<msg::GetCollections>();
    request->setVersion(CLIENT_BUILD);
    request->setAll(GameSettings::ShowAllCollectables);
    const auto onAnswer = [onComplete](const ErrorEvent*, const MessageRef& answer, const MessageRef&) {
        if (const auto reply = answer.as<msg::GetCollectionsReply>()) {
            clear();
            for (const auto& set : reply->collections())
                collections[set->id()] = PlayerCollection::fromCollectionSet(set);
            // Once true it stays true, even if a later reply is empty or the sets are cleared.
            finishedLoading |= !collections.empty();
        }
        onComplete();
        TitleScreen::updateNotificationStrip();
    };
    GameRoot::sendMessage(request, closure(onAnswer));
}

void Collections::clear() {
    collections.clear();
}

Ref<PlayerCollection> Collections::getCollection(int id) {
    // The test comes first because indexing a map with an unknown id would insert an empty entry,
    // which the loops over the sets would then dereference.
    return collections.contains(id) ? collections[id] : nullptr;
}

// Adds up in 64 bits and caps the result at the largest int, so that large counts from the server
// cannot wrap to a negative number.
int Collections::getNumUnclaimedRewards() {
    int64_t count = 0;
    for (const auto& [id, set] : collections)
        count += set->getNumUnclaimedRewards();
    return static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

// A set counts as unseen when it has a findable item and its id is not in the saved list.
bool Collections::hasUnseenFindables() {
    const std::vector<int> seen = Settings::getFindablesSeen();
    return std::any_of(collections.begin(), collections.end(), [&](const auto& entry) {
        return entry.second->getIsFindable() && std::count(seen.begin(), seen.end(), entry.first) == 0;
    });
}

bool Collections::hasFindablesForLevel(const Ref<LevelDescriptor>& level) {
    return !getFindablesByLevel(level).empty();
}

Collections::Sets Collections::getFindablesByLevel(const Ref<LevelDescriptor>& level) {
    Sets found;
    for (const auto& [id, set] : collections)
        if (set->hasFindablesForLevel(level))
            found.push_back(set);
    return found;
}

// The search stops at the first level that matches, so a set is listed once however many of the
// world's levels have its items.
Collections::Sets Collections::getFindablesByWorld(const Ref<WorldDescriptor>& world) {
    Sets found;
    for (const auto& entry : collections)
        if (std::any_of(world->levels.begin(), world->levels.end(),
                        [&](const auto& level) { return entry.second->hasFindablesForLevel(level); }))
            found.push_back(entry.second);
    return found;
}

// Each world is listed once, in the order in which it is first met, although a set may name it
// repeatedly: sets with {3, 3, 5} and {5, 2} give {3, 5, 2}.
std::vector<int> Collections::getFindableWorlds() {
    std::vector<int> worlds;
    for (const auto& [id, set] : collections)
        for (const int world : set->getFindableWorlds())
            if (std::find(worlds.begin(), worlds.end(), world) == worlds.end())
                worlds.push_back(world);
    return worlds;
}

// The star's number serves directly as the action. Numbers outside the star range are ignored,
// since they would ask for some other award.
void Collections::giveCollectionItemForStar(int starNumber) {
    if (starNumber >= Action::EARN_1_STAR && starNumber <= Action::EARN_3_STAR)
        requestAwardInLevel(starNumber);
}

void Collections::giveCollectionItemForClearingTableau() {
    requestAwardInLevel(Action::CLEAR_TABLEAU);
}

void Collections::giveCollectionItemForTutorial() {
    requestAward(Action::TUTORIAL);
}

void Collections::onGiveCollectionItemReply(const ErrorEvent*, const MessageRef& answer, const MessageRef&) {
    const auto reply = answer.as<msg::GiveCollectionItemReply>();
    if (!reply)
        return;
    // The sets are brought up to date before anything is shown, so that the code called below
    // already finds the new counts.
    for (const auto& set : reply->collections())
        replaceSet(set);
    // The tutorial's sticker is shown by the dialog, if one is still open, and not by the UI
    // manager. The set is taken from the reply because replaceSet skips sets that the player did
    // not have.
    if (reply->action() == Action::TUTORIAL) {
        if (NewFeatureCollections::instance && !reply->collections().empty())
            NewFeatureCollections::instance->showPlayerCollection(
                PlayerCollection::fromCollectionSet(reply->collections().front()));
    } else if (reply->action() > 0) {
        // Replies with an action of zero or less put nothing on screen, but their items are still
        // reported.
        CollectionUIManager::addItems(reply->items());
    }
    reportItemsWon(*reply);
}

// Sets that are not in the map are left out; they come in with the next full fetch. The old set is
// held here, so it outlives its map entry and can be compared. The event carries the new total:
// going from 1 unclaimed reward to 2 reports 2.
void Collections::replaceSet(const Ref<msg::CollectionSet>& set) {
    const auto old = getCollection(set->id());
    if (!old)
        return;
    const auto fresh = collections[set->id()] = PlayerCollection::fromCollectionSet(set);
    if (fresh->getNumUnclaimedRewards() > old->getNumUnclaimedRewards())
        EventUtils::customEvent("complete", fresh->getNumUnclaimedRewards(), "1", "player_status", "collectables",
                                std::to_string(set->id()));
}

// Items with the same image name share one texture. Each successful call adds a user, who must
// call disposeCollectionItemTexture with an item of that name. A null result is not counted.
Ref<QuelTexture> Collections::getCollectionItemTexture(const Ref<msg::CollectionItem>& item) {
    if (!item)
        return nullptr;
    if (const auto cached = textures.find(item->image()); cached != textures.end()) {
        ++cached->second.referenceCount;
        return cached->second.texture;
    }
    // The name is the server's, so it is checked before the folder hides that it is absolute.
    const auto url = files::isSafeName(item->image()) ? GameAssets::localAssetFilenameToURL("textures/" + item->image())
                                                      : std::nullopt;
    if (!url)
        return nullptr;
    const auto texture = QuelUtils::anythingToTexture(*url, PICTURE_SIZE, PICTURE_SIZE, true,
                                                      QuelUtils::ScreenPixelDensity, false, true);
    textures[item->image()] = {texture, 1};
    return texture;
}

void Collections::disposeCollectionItemTexture(const Ref<msg::CollectionItem>& item) {
    const auto cached = item ? textures.find(item->image()) : textures.end();
    // The end test must come first, as the count is lowered in the same condition. With two users
    // the first call leaves 1 and returns; the second reaches 0 and frees the atlas.
    if (cached == textures.end() || --cached->second.referenceCount > 0)
        return;
    cached->second.texture->Atlas->dispose();
    textures.erase(cached);
}

double Collections::getCollectionItemTextureScale() {
    // A screen density of 2 gives a scale of 1, a density of 1 gives 0.5.
    return QuelUtils::ScreenPixelDensity / 2;
}

} // namespace game_lib
