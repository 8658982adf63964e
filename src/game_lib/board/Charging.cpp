/*
 * Opens the server session for a level and takes the price of playing it from the player.
 * sendStartGameMessage can be called repeatedly: one flag keeps the message from being sent twice,
 * another limits the charge to one time. The charge does not wait for the server; a refusal for
 * lack of lives or tickets arrives later in onStartGameReply and corrects the local counts, while
 * other failures clear the first flag so that a later call sends again.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Play.h"
#include "zqf/ClientVersion.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

constexpr int ERROR_NO_LIVES = 5;

// Records the purchases and the escrowed lives as they stand, so it must run before
// chargePlayerForLevel clears the escrow.
Ref<msg::GameSession> openSession(int levelId) {
    const auto start = make<msg::GameStart>();
    start->setLevelId(levelId);
    start->setVersion(CLIENT_BUILD);
    start->purchases() = PlayerItems::getPurchases();
    start->setLivesEscrow(PlayerItems::getLivesEscrow());
    start->itemsUsed() = PlayerItems::getUsedPurchasedList();
    const auto session = make<msg::GameSession>();
    session->setStart(start);
    return session;
}

void acceptRefusal(const Ref<LevelDescriptor>& level) {
    if (!level->isTournament()) {
        PlayerItems::setLives(0);
        return Console::error(fmt::format("Server rejected Starting Progression Level {} as NO Lives", level->id));
    }
    const int cost = TournamentEvent::getTicketCost(level);
    if (cost == 0) {
        Console::error(fmt::format("Server rejected Starting FREE Tournament Level {} as NOT FREE", level->id));
        return PlayerItems::setFreeLevelID(0);
    }
    // A local count that would cover the cost is lowered to one below it: with a cost of 3 and 5
    // tickets held, 2 remain. A count already below the cost is left alone.
    if (PlayerItems::getTickets() >= cost)
        PlayerItems::setTickets(cost - 1);
    Console::error(fmt::format("Server rejected Starting Tournament Level {} as Not Enough Tickets.", level->id));
}

void chargeTickets(int cost) {
    if (cost <= 0)
        return;
    PlayerItems::removeTickets(cost);
    const Ref<TournamentEvent> event = TournamentEvent::getCurrentEvent();
    EventUtils::customEvent("spend", cost, "1", "tournaments", "tickets", "play",
                            Value::record({{"event_id", event ? event->id : 0},
                                           {"tournament_id", TournamentEvent::getCurrentTournamentID()}}));
}

} // namespace

void GameBoard::sendStartGameMessage() {
    if (!HasSentGameStart) {
        // Held by reference, so that a new session also replaces the one in GameRoot. The existing
        // one is kept only if play has started and it belongs to this level.
        Ref<msg::GameSession>& session = GameRoot::Singleton->CurrentGame;
        if (!HasStartedPlaying || !session || !session->start() || session->start()->levelId() != Level->id)
            session = openSession(Level->id);
        if (GameRoot::hasServerConnection()) {
            // Set before sending, so that a call made while the reply is pending does not send
            // again. Without a connection it stays false.
            HasSentGameStart = true;
            GameRoot::sendMessage(session->start(),
                                  closure(this, [this](const ErrorEvent* error, const MessageRef& reply) {
                                      onStartGameReply(error, bool(reply));
                                  }));
        }
    }
    if (!std::exchange(HasStartedPlaying, true))
        chargePlayerForLevel();
}

void GameBoard::chargePlayerForLevel() {
    PlayerItems::clearEscrow();
    if (Level->isTournament())
        return chargeTickets(TournamentEvent::getTicketCost(Level));
    // The perk spares the life on ordinary levels only, since tournaments have returned above.
    if (PerkBuffManager::getPerkBuffValue(PerkBuffType::NO_LIVES).active)
        return;
    PlayerItems::removeLives(1);
    TitleScreen::getNotificationStrip()->updateLives(true);
    EventUtils::sendItemRemovedEvent(PremiumItems::ITEMID_LIFE);
}

void GameBoard::onStartGameReply(const ErrorEvent* error, bool replied) {
    if (!error && replied)
        return;
    // A missing reply without an error counts as a failure too, with code 0.
    const int errorId = error ? error->errorID : 0;
    // HasSentGameStart stays true on this path, so a refused start is not sent again.
    if (errorId == ERROR_NO_LIVES)
        return acceptRefusal(Level);
    Console::error(fmt::format("Server Error {} on StartGame, will retry", errorId));
    HasSentGameStart = false;
}

} // namespace game_lib
