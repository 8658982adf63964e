/*
 * Keeps two maps of running entries by id, perks fed from the server's replies and buffs from the
 * table in PlayerItems, and works out which of them count for a type. A ticker updates the
 * entries, and one that ends comes back as an event to onPerkBuffEnded(), which drops it and
 * announces the change. Queries hand out copied lists, so callers may stop entries while walking
 * them. init() has to run first, since it connects both the ticker and the listener, and it needs
 * GameRoot::Singleton.
 */
#include "game_lib/perksbuffs/PerkBuffManager.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/PerkRequests.h"
#include "vux/messages/Perks.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeSync.h"

#include <algorithm>
#include <set>

namespace game_lib {

namespace {

using List = PerkBuffManager::List;
using Entry = Ref<ActivePerkBuff>;

// update() runs once a second, so whatever it notices may be noticed up to a second late.
constexpr double TICK_MS = 1000;

// A copy, since an entry that stops takes itself out of its map.
List entriesOf(const std::map<int, Entry>& map, bool onlyApplying = false) {
    // The list comes out in ascending id order, which is the map's own, and its references keep
    // the entries alive after they leave the map.
    List list;
    for (const auto& [id, entry] : map)
        if (!onlyApplying || entry->isActive())
            list.push_back(entry);
    return list;
}

List joined(List first, const List& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Drops the entries whose ids the source no longer lists. Each leaves the map before it is
// stopped, so code that runs during stop() no longer finds it there; the copied list keeps it
// alive until then.
void keepOnly(std::map<int, Entry>& map, const std::set<int>& ids) {
    for (const Entry& entry : entriesOf(map)) {
        if (!ids.contains(entry->getID())) {
            map.erase(entry->getID());
            entry->stop();
        }
    }
}

// Adds an entry to the list of its type so that at most one entry that does not stack remains.
// With a non-stacking A in the list, a stackable S that is better removes A and leaves S alone,
// while an S that is not better joins it as A, S. A non-stacking entry is dropped if a stackable
// one ahead of it is better.
void admit(List& list, const Entry& entry) {
    for (auto other = list.begin(); other != list.end(); ++other) {
        if ((*other)->isStackable()) {
            if (!entry->isStackable() && (*other)->isBetterThan(entry))
                return;
        } else if (entry->isStackable()) {
            if (entry->isBetterThan(*other))
                list.erase(other);
            // Leaves the loop at once, because the erase has invalidated the iterator. The list
            // holds no second non-stacking entry to look for.
            break;
        } else {
            // Two that do not stack compete for one place, so the better one takes it and the list
            // does not grow.
            if (entry->isBetterThan(*other))
                *other = entry;
            return;
        }
    }
    list.push_back(entry);
}

void announceUpdate() {
    GameRoot::Singleton->dispatchEvent(PerkBuffEvent(PerkBuffEvent::PerkBuffUpdatedEvent));
}

} // namespace

void PerkBuffManager::init() {
    GameRoot::Singleton->addEventListener(PerkBuffEvent::PerkBuffEndedEvent, &onPerkBuffEnded);
    BuffTicker = make<Timer>(TICK_MS, Timer::FOREVER, &onTickUpdate);
    BuffTicker->start();
}

// Does nothing before init() has made the ticker.
void PerkBuffManager::pauseTimer(bool paused) {
    if (BuffTicker && paused)
        BuffTicker->stop();
    else if (BuffTicker)
        BuffTicker->start();
}

void PerkBuffManager::onTickUpdate() {
    // Walks a copy, because an update may end an entry and erase it from the map being read.
    for (const Entry& entry : perksThenBuffs(false))
        entry->update();
}

void PerkBuffManager::onPerkBuffEnded(Event& event) {
    // The cast throws on any other class, so this event type must be dispatched as a
    // PerkBuffEvent.
    const int id = dynamic_cast<PerkBuffEvent&>(event).ID;
    if (BuffDefHandler::isBuff(id)) {
        // The player's table has to lose the buff as well, or the next updateActiveBuffs() would
        // create it again from there.
        PlayerItems::removeBuff(id);
        ActiveBuffs.erase(id);
    } else {
        ActivePerks.erase(id);
    }
    announceUpdate();
}

void PerkBuffManager::setActivePerks(const std::vector<Ref<msg::ActivePerk>>& perks) {
    std::set<int> listed;
    for (const Ref<msg::ActivePerk>& record : perks) {
        if (!record || !record->perk())
            continue;
        const int id = record->perk()->id();
        // The server sends a duration, which becomes a point on the server clock: at 5000 with
        // 3000 remaining, the perk expires at 8000.
        const Date expiry{GameRoot::ServerTime->currentTime() + record->timeRemaining()};
        listed.insert(id);
        // A known perk keeps its entry and only gets a new expiry, so a repeated reply does not
        // raise the splash flag again.
        if (ActivePerks.contains(id)) {
            ActivePerks[id]->setExpiration(expiry);
        } else {
            TriggerPerkSplash = true;
            ActivePerks[id] = make<ActivePerkBuff>(id, record->perk(), expiry);
        }
    }
    keepOnly(ActivePerks, listed);
}

void PerkBuffManager::updateActivePerks(Completion<> onUpdate) {
    const auto request = make<msg::GetActivePerks>();
    request->setVersion(CLIENT_BUILD);
    GameRoot::sendMessage(request, closure([onUpdate](const ErrorEvent*, const Ref<msg::Message>& message) {
                              // Without a reply of this type the known perks stay as they are, but
                              // onUpdate still runs.
                              if (const auto reply = message.as<msg::GetActivePerksReply>())
                                  setActivePerks(reply->perks());
                              onUpdate();
                          }));
}

void PerkBuffManager::updateActiveBuffs() {
    std::set<int> listed;
    List toStart;
    for (const ActiveBuffInfo& info : PlayerItems::getAllActiveBuffInfo()) {
        listed.insert(info.buffID);
        if (ActiveBuffs.contains(info.buffID))
            ActiveBuffs[info.buffID]->setExpiration(info.buffEndDate);
        else if (const auto def = BuffDefHandler::getBuff(info.buffID))
            toStart.push_back(ActiveBuffs[info.buffID] = make<ActivePerkBuff>(info.buffID, def, info.buffEndDate));
    }
    // New buffs start only after the map is complete and the outdated ones are gone, so code that
    // reacts to a start sees the final set.
    keepOnly(ActiveBuffs, listed);
    for (const Entry& entry : toStart)
        entry->start();
    announceUpdate();
}

void PerkBuffManager::clear() {
    // An empty list makes keepOnly() stop every perk, whereas the buffs are dropped without a
    // stop().
    setActivePerks({});
    ActiveBuffs.clear();
}

void PerkBuffManager::cleanup() {
    for (const Entry& entry : getAllActivePerksAndBuffs())
        if (entry->isExpired())
            entry->stop();
}

Entry PerkBuffManager::getActivePerkBuffByID(int id) {
    // A buff wins if both maps hold the id. The lookup checks with contains() first, since
    // indexing a missing id would insert a null entry.
    if (ActiveBuffs.contains(id))
        return ActiveBuffs[id];
    return ActivePerks.contains(id) ? ActivePerks[id] : nullptr;
}

List PerkBuffManager::getActiveBuffs(bool onlyApplying) {
    return entriesOf(ActiveBuffs, onlyApplying);
}

List PerkBuffManager::getActivePerks(bool onlyApplying) {
    return entriesOf(ActivePerks, onlyApplying);
}

List PerkBuffManager::getAllActivePerksAndBuffs(bool onlyApplying) {
    return joined(getActiveBuffs(onlyApplying), getActivePerks(onlyApplying));
}

List PerkBuffManager::perksThenBuffs(bool onlyApplying) {
    return joined(getActivePerks(onlyApplying), getActiveBuffs(onlyApplying));
}

List PerkBuffManager::getAllActivePerkBuffForType(int type) {
    List list = perksThenBuffs(false);
    std::erase_if(list,
                  [type](const Entry& entry) { return entry->getType() != type || isDefLocked(entry->getDef()); });
    return list;
}

List PerkBuffManager::getBestActivePerkBuffForType(int type) {
    List list;
    Entry best;
    for (const Entry& entry : perksThenBuffs(true)) {
        if (entry->getType() != type)
            continue;
        if (entry->isStackable())
            list.push_back(entry);
        else if (!best || entry->isBetterThan(best))
            best = entry;
    }
    // The non-stacking winner goes last, which getCurrentSimilarBuff() relies on.
    if (best)
        list.push_back(best);
    return list;
}

PerkBuffManager::ByType PerkBuffManager::getBestActivePerksAndBuffsMap() {
    // A type gets a key only when an entry applies, so no list in the map is empty.
    ByType map;
    for (const Entry& entry : getAllActivePerksAndBuffs(true))
        admit(map[entry->getType()], entry);
    return map;
}

Entry PerkBuffManager::getCurrentSimilarBuff(const Ref<msg::PerkBuff>& def) {
    if (const Entry same = getActivePerkBuffByID(def->id()))
        return same;
    const List best = getBestActivePerkBuffForType(def->type());
    // The front is non-stacking only when no stackable entry applies, so the result is null as
    // soon as one does.
    return best.empty() || best.front()->isStackable() ? nullptr : best.front();
}

List PerkBuffManager::sortList(const List& list) {
    List applying, resting, locked;
    for (const Entry& entry : list) {
        // Inserts before the first entry that the test picks, or at the end. Locked entries of
        // levels 20, 10 and 20 thus become 10, 20, 20, with equal levels in their incoming order.
        const auto insert = [&](List& into, auto goesBefore) {
            into.insert(std::find_if(into.begin(), into.end(), goesBefore), entry);
        };
        if (entry->isActive())
            insert(applying, [&](const Entry& other) { return entry->isBetterThan(other); });
        else if (!isDefLocked(entry->getDef()))
            resting.push_back(entry);
        else
            insert(locked, [&](const Entry& other) { return other->getMinLevel() > entry->getMinLevel(); });
    }
    return joined(joined(applying, resting), locked);
}

// Takes a ready map, so a caller that needs several types can build it once. Values 2 and 3 add up
// to 5, or give 3 as the maximum. The active flag tells a type without entries from one whose
// values fold to 0.
PerkBuffValue PerkBuffManager::getPerkBuffValueBase(const ByType& map, int type, double (*fold)(double, double)) {
    PerkBuffValue result;
    if (map.contains(type))
        for (const Entry& entry : map.at(type))
            result = {fold(result.value, entry->getValue()), true};
    return result;
}

PerkBuffValue PerkBuffManager::getPerkBuffValue(int type) {
    return getPerkBuffValueBase(getBestActivePerksAndBuffsMap(), type, [](double a, double b) { return a + b; });
}

PerkBuffValue PerkBuffManager::getPerkBuffValueMax(int type) {
    return getPerkBuffValueBase(getBestActivePerksAndBuffsMap(), type,
                                [](double a, double b) { return std::max(a, b); });
}

PerkBuffValue PerkBuffManager::getPerkBuffValueMin(int type) {
    return getPerkBuffValueBase(getBestActivePerksAndBuffsMap(), type,
                                [](double a, double b) { return std::min(a, b); });
}

bool PerkBuffManager::isDefLocked(const Ref<msg::PerkBuff>& def) {
    // With a minimum level of 10, a player at level 10 is still locked out and one at 11 is not. A
    // missing definition counts as locked.
    return !def || (def->hasMinLevel() && PlayerItems::getCurrentLevelID() <= def->minLevel());
}

bool PerkBuffManager::isTournamentRestricted(const Ref<msg::PerkBuff>& def) {
    if (!def || def->restriction() != msg::PerkBuff::RestrictionType::TOURNAMENT)
        return false;
    const auto event = TournamentEvent::getCurrentEvent();
    // Without a current event the restriction holds, just as with one that cannot be played.
    return !event || !event->canPlay();
}

double PerkBuffManager::getRemainingTimeOnPerks() {
    // Starting from 0 keeps the result from going negative, so hasActivePerks() is false both
    // without perks and when none has time left.
    double longest = 0;
    for (const auto& [id, perk] : ActivePerks)
        longest = std::max(longest, perk->expiresIn());
    return longest;
}

bool PerkBuffManager::canShowPerkSplash() {
    const int level = PlayerItems::getCurrentLevelID();
    return level >= GameSettings::MinPerkLevel ||
           std::any_of(ActivePerks.begin(), ActivePerks.end(),
                       [level](const auto& perk) { return perk.second->getMinLevel() <= level; });
}

void PerkBuffManager::showPerkSplash(const Callback<>& onComplete) {
    // If the splash cannot be shown yet, the flag stays up for a later call, and onComplete runs
    // either way.
    if (canShowPerkSplash())
        TriggerPerkSplash = false;
    onComplete();
}

void PerkBuffManager::awardBuff(int id, int, const Callback<>& onComplete) {
    // Captures by value, since the closure may outlive this call. Only an instant buff is
    // reported, as both added and activated.
    const auto award = [id, onComplete] {
        onComplete();
        if (const auto def = BuffDefHandler::getBuff(id); def && def->instant()) {
            EventUtils::customEvent(std::to_string(id), 1, "1", "items", "item_added", "collectables");
            EventUtils::customEvent(std::to_string(id), 1, "1", "buff", "buff_activation", "instant");
        }
    };
    if (Settings::hasSeen(Settings::TUTORIAL_BUFFS))
        award();
    else
        showTutorial(closure(award));
}

} // namespace game_lib
