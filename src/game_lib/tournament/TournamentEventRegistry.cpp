// The events that the server has announced, and which of them is current.
#include "game_lib/tournament/TournamentEvent.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

using Handle = TournamentEvent::Handle;

// Rebuilds both collections from the server's list; with tournaments switched off it returns first
// and leaves them as they were. EventList keeps the records in the server's order, EventsByID
// gives access by id, and both refer to the same event objects.
void TournamentEvent::init(const Value& events) {
    if (!GameSettings::AllowTournaments)
        return;
    EventList.clear();
    EventsByID.clear();
    for (const Value& record : events.items()) {
        const auto event = make<TournamentEvent>(record);
        EventList.push_back(event);
        if (EventsByID.contains(event->id))
            Console::error(fmt::format("Duplicate Event {}! Replacing.", event->id));
        // When an id comes twice, the later record takes the entry here, while the earlier one
        // remains in EventList.
        EventsByID[event->id] = event;
    }
    if (const auto current = getCurrentEvent())
        current->initializeEvent();
    // The qualification test stands last because it has effects of its own: it may mark the player
    // as qualified, which happens here only while the strip's footer is visible.
    if (TitleScreen::hasNotificationStrip() && TitleScreen::getNotificationStrip()->isFooterVisible() &&
        hasPlayerQualifiedForEvents())
        TitleScreen::getNotificationStrip()->updateTournament();
}

std::vector<Handle>
TournamentEvent::findEventsMeetingCriteria(const std::function<bool(const TournamentEvent&)>& test) {
    std::vector<Handle> found;
    // Goes by the map, so a result holds one event per id, in the map's order; getCurrentEvent()
    // takes the first of these if several are active.
    for (const auto& [eventId, event] : EventsByID)
        if (test(*event))
            found.push_back(event);
    return found;
}

Handle TournamentEvent::getCurrentEvent() {
    const auto active = findEventsMeetingCriteria(&TournamentEvent::isActive);
    return active.empty() ? nullptr : active.front();
}

Handle TournamentEvent::getLastEvent() {
    Handle last;
    // End times of 100, 300 and 200 leave the event of 300. On equal times the first one met
    // stays, and without a past event the result is null.
    for (const Handle& event : findEventsMeetingCriteria(&TournamentEvent::isPast))
        if (!last || event->endTime > last->endTime)
            last = event;
    return last;
}

Handle TournamentEvent::getNextEvent() {
    Handle next;
    for (const Handle& event : findEventsMeetingCriteria(&TournamentEvent::isFuture))
        if (!next || event->startTime < next->startTime)
            next = event;
    return next;
}

// Looks at the current event alone: a world whose event is past or still to come gets null.
Handle TournamentEvent::getEventForWorld(int worldId) {
    const auto event = getCurrentEvent();
    return event && event->worldID == worldId ? event : nullptr;
}

Handle TournamentEvent::getEventForTournament(int tournamentId) {
    // Past and future events are searched too, so the event of a tournament that has ended is
    // still found.
    for (const Handle& event : EventList)
        if (event->getTournament(tournamentId))
            return event;
    return nullptr;
}

Ref<Tournament> TournamentEvent::getCurrentTournamentCurrent() {
    const auto event = getCurrentEvent();
    return event ? event->getCurrentTournament() : nullptr;
}

int TournamentEvent::getCurrentTournamentID() {
    const auto tournament = getCurrentTournamentCurrent();
    return tournament ? tournament->id : 0;
}

Ref<Tournament> TournamentEvent::getTournamentCurrent(int tournamentId) {
    const auto event = getEventForTournament(tournamentId);
    return event ? event->getTournament(tournamentId) : nullptr;
}

TournamentEvent::Tournaments TournamentEvent::getTournaments() {
    const auto event = getCurrentEvent();
    return event ? event->tournamentList : Tournaments();
}

// -1 means that there is no current event, as opposed to one with 0 seconds left.
int TournamentEvent::getSecondsRemainingCurrent() {
    const auto event = getCurrentEvent();
    return event ? event->getSecondsRemaining() : -1;
}

int TournamentEvent::getTournamentSecondsRemaining() {
    const auto tournament = getCurrentTournamentCurrent();
    return tournament ? tournament->getSecondsRemaining() : -1;
}

double TournamentEvent::getTournamentSecondsUntil() {
    // Differences of 90000 and 30000 milliseconds come to 90 and 30, and 30 is returned. With no
    // future event the result stays INFINITE.
    double seconds = INFINITE;
    for (const Handle& event : EventList)
        if (event->isFuture())
            seconds = std::min(seconds, GameRoot::ServerTime->getTimeUntilDate(event->startTime) / 1000);
    return seconds;
}

bool TournamentEvent::hasPlayerQualifiedForEvents() {
    if (Settings::hasSeenInfo(Settings::INFO_EVENT_QUALIFY))
        return true;
    Console::info("Qualifying player for events");
    // An event that has not begun counts as well, as long as canQualify() accepts it.
    const auto open =
        findEventsMeetingCriteria([](const auto& event) { return event.canQualify() && !event.isPast(); });
    if (open.empty())
        return false;
    Console::info(fmt::format("Player Qualified for event {}", open.front()->id));
    // The seen flag set below makes later calls return early, so the tutorial is requested once.
    LocalStorage::Data.set("shouldSeeEventTutorial", true);
    LocalStorage::update();
    Settings::setSeenInfo(Settings::INFO_EVENT_QUALIFY);
    return true;
}

} // namespace game_lib
