/*
 * Turns a finished board into a record, updates the player's progress at once, stores the game in
 * the offline queue and sends it to the server. The stored copy is removed when the server accepts
 * or refuses the game; after other errors, or without a connection, it stays in the queue. An
 * accepted game's reply brings tokens, player data, perks and season points, which are applied
 * here. The static grant fields keep those results until clearGrantedItems resets them.
 */
#include "game_lib/levelFlow/EndGameManager.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/gameServices/GameServices.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/Play.h"
#include "vux/messages/Session.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"
#include "zqf/net/Continuations.h"

namespace game_lib {

namespace {

constexpr int NO_TOURNAMENT = -1;

Ref<msg::GameStats> buildStats(const GameBoard& board) {
    const MiniLog& log = *board.Minilog;
    const auto stats = make<msg::GameStats>();
    stats->setFireEntered(log.EntryCountFire);
    stats->setFlawlessEntered(log.EntryCountFlawless);
    stats->setFeverEntered(log.EntryCountFever);
    stats->setCardsCleared(log.NumCardsCleared);
    stats->setClubsCleared(log.NumClubsCleared);
    stats->setDiamondsCleared(log.NumDiamondsCleared);
    stats->setHeartsCleared(log.NumHeartsCleared);
    stats->setSpadesCleared(log.NumSpadesCleared);
    stats->setCrabgrassCleared(log.NumCrabgrassSpecial_CardsCleared);
    stats->setSandSpecial_CardsCleared(log.NumSandSpecial_CardsCleared);
    stats->setWaterSpecial_CardsCleared(log.NumWaterSpecial_CardsCleared);
    stats->setRoughsCleared(log.NumRoughSpecial_CardsCleared);
    stats->setHighestCombo(log.HighestCombo);
    stats->setCardback(Settings::CardBack());
    stats->setDrawCardsLeft(board.isLimitedDeck() ? board.Draw->length() : 0);
    // Relies on the item ids between these two being consecutive; both ends are included, and
    // items that were not used are left out.
    for (int itemId = PremiumItems::ITEMID_ZOVAVEZI; itemId <= PremiumItems::ITEMID_BULLSEYE; ++itemId) {
        if (const int used = PlayerItems::getInventoryItemUsedCount(itemId); used > 0) {
            const auto item = stats->powerupsUsed().emplace_back(make<msg::InventoryItem>());
            item->setItemId(itemId);
            item->setQuantity(used);
        }
    }
    return stats;
}

Ref<msg::GameEnd> buildRecord(const GameBoard& board, int stars) {
    // The bonus counts only for a completed level: 1000 points and a bonus of 200 give 1200, or
    // 1000 if the objective failed. The checksums are computed from this same total, so any change
    // to the score must come before them.
    const int score = board.Score->getScore() + (board.isLevelDone() ? board.ScoreBonus() : 0);
    const auto checksum = ScoreDisplay::getChecksum(score);
    const auto record = make<msg::GameEnd>();
    record->setLevelId(board.Level->id);
    record->setScore(score);
    record->setDrive(board.Longdrive->getLongestDrive());
    record->setMetObjective(board.isLevelDone());
    // A level without a challenge counts as having met it, otherwise it could never earn stars.
    record->setMetChallenge(!board.Levelchallenge || board.MetChallenge());
    // Stars need both the objective and the challenge: three earned stars are recorded as 0 if the
    // challenge was missed.
    record->setStars(record->metObjective() && record->metChallenge() ? stars : 0);
    record->setChecksum1(checksum[0]);
    record->setChecksum2(checksum[1]);
    record->setChecksum3(checksum[2]);
    record->setChecksum4(checksum[3]);
    record->setVersion(CLIENT_BUILD);
    record->setStats(buildStats(board));
    record->setRecordScore(true);
    record->setItemsPurchased(PlayerItems::getUsedPurchasedList());
    record->setPurchases(PlayerItems::getPurchases());
    record->setLivesEscrow(PlayerItems::getLivesEscrow());
    return record;
}

// Has to run before the level is updated, as it needs the old best. Only the gain is added to the
// total: with 40 stars in all and a best of 1, a result of 3 submits 42.
void reportNewBest(int levelId, int stars) {
    const int best = PlayerItems::getLevelStars(levelId);
    if (best == 0)
        EventUtils::checkAndLogUACustomEventForLevelCompleted(levelId);
    GameServices::submitLeaderboardScore(PlayerItems::getTotalStars() + stars - best, GameServices::STARS_LEADERBOARD);
}

// These two codes are the server's verdict on the game itself, so sending it again would not help.
// Other errors leave the game stored.
bool isRefusal(const ErrorEvent& error) {
    using Code = msg::ErrorReply::ErrorCode;
    return error.type == "ServerError" && (error.errorID == Code::CHEAT || error.errorID == Code::NO_LIVES);
}

} // namespace

bool EndGameManager::earnsCoins() {
    return PlayerItems::getCurrentLevelID() >= GameSettings::TokenUnlockLevel &&
           Settings::hasSeen(Settings::TUTORIAL_HARD_CURRENCY);
}

// The order matters: the record is compared with the old best before updateLevel, and the game is
// stored before it is sent, so a failed delivery does not lose it. Without a connection onReply
// runs inside this call, before the life is added and the escrow cleared.
void EndGameManager::sendEndGameMessage(GameBoard* board, Completion<const ErrorEvent*> onReply) {
    const LevelDescriptor& level = *board->Level;
    const int stars = board->NumStarsEarned() + board->NumBonusStars();
    const auto record = buildRecord(*board, stars);

    if (record->stars() > PlayerItems::getLevelStars(level.id)) {
        reportNewBest(level.id, stars);
        if (!level.isTournament() && earnsCoins())
            _showOfflineMessage = true;
    }
    // A tournament level played when no event is current is recorded like an ordinary one, with
    // NO_TOURNAMENT.
    const bool inTournament = level.isTournament() && TournamentEvent::getCurrentEvent();
    PlayerItems::updateLevel(level.id, record->score(), record->stars(),
                             inTournament ? TournamentEvent::getCurrentTournamentID() : NO_TOURNAMENT);
    deliver(record, saveGame(record), onReply);

    // Also when the objective failed.
    if (record->metObjective() && stars > 0)
        PlayerItems::addLifeOnLevelCompletion();
    // Must follow buildRecord, which reads the escrowed lives.
    PlayerItems::clearEscrow();
}

// The queue's entry; undefined when the game was not stored.
Value EndGameManager::saveGame(const Ref<msg::GameEnd>& record) {
    // A reference to the shared field, so that emptying it below ends the current game and the
    // same session is not queued twice.
    Ref<msg::GameSession>& game = GameRoot::Singleton->CurrentGame;
    // A full queue takes no more: with a limit of 10 and 10 stored, this game is sent but not
    // kept, and the current game stays set.
    if (!game || OfflineGames::count() >= GameSettings::MaxOfflineGamesStored)
        return {};
    game->setEnd(record);
    game->setTimestamp(GameRoot::ServerTime->currentTime());
    const Value entry = OfflineGames::append(*game);
    LocalStorage::update();
    game = nullptr;
    return entry;
}

// An undefined entry means that the game was never stored, so local storage is not rewritten.
void EndGameManager::removeGame(const Value& savedGame) {
    if (savedGame.isNil())
        return;
    OfflineGames::remove(savedGame);
    LocalStorage::update();
}

void EndGameManager::deliver(const Ref<msg::GameEnd>& record, const Value& savedGame,
                             const Completion<const ErrorEvent*>& onReply) {
    if (!GameRoot::hasServerConnection()) {
        // Playing offline is ordinary, so this is no error in the log.
        const ErrorEvent offline(ErrorEvent::IO_ERROR);
        Console::info("EndGameReply error ioError 0");
        if (GameRoot::netAvailable() && !LoginHelper::isLoggedIn() &&
            PlayerItems::getCurrentLevelID() >= static_cast<int>(GameSettings::GuestLoginLevelThreshold))
            GameRoot::Singleton->refreshAfterSleep(true);
        return onReply(&offline);
    }
    // The answer comes after this method has returned, so the record, the entry and the completion
    // are captured by value.
    const auto onAnswer = [record, savedGame, onReply](const ErrorEvent* error, const MessageRef& reply) {
        onEndGameReply(error, reply.as<msg::GameEndReply>(), *record, savedGame);
        // Tested only after the reply was handled, because applyReply may just have set it.
        if (!GameRoot::RefreshClient)
            return onReply(error);
        // The refresh finishes later, when the error behind the pointer may be gone, so a copy is
        // kept for onReply. Null still stands for success.
        const auto kept = error ? std::optional(*error) : std::nullopt;
        GameRoot::Singleton->refreshAfterSleep(false, false,
                                               closure([onReply, kept] { onReply(kept ? &*kept : nullptr); }));
    };
    GameRoot::sendMessage(record, closure(onAnswer));
}

// There are three outcomes. A passing error changes nothing, so the stored game and the offline
// message remain. A refusal removes the game and records the level with 0 points and 0 stars. A
// success removes the game and applies the reply, if there is one.
void EndGameManager::onEndGameReply(const ErrorEvent* error, const Ref<msg::GameEndReply>& reply,
                                    const msg::GameEnd& request, const Value& savedGame) {
    if (error) {
        Console::error(fmt::format("EndGameReply error {} {}", error->type, error->errorID));
        if (!isRefusal(*error))
            return;
    }
    _showOfflineMessage = false;
    removeGame(savedGame);
    if (error) {
        PlayerItems::refresh();
        PlayerItems::updateLevel(request.levelId(), 0, 0, NO_TOURNAMENT);
    } else if (reply) {
        applyReply(*reply);
    }
}

void EndGameManager::applyReply(msg::GameEndReply& reply) {
    _tokensGrantedArray = reply.tokensGranted();
    // The list is replaced but the count runs on until clearGrantedItems: a count of 5 and grants
    // of 2 and 3 make 10. Adding as double keeps the sum itself from overflowing an int.
    for (const int tokens : _tokensGrantedArray)
        _tokensGrantedCount = toInt(static_cast<double>(_tokensGrantedCount) + tokens);
    if (!_tokensGrantedArray.empty() && _tokensGrantedCount > 0) {
        const auto prize = make<msg::Prize>();
        prize->setReason(msg::Prize::PrizeReason::STARS);
        PlayerItems::tokenEvent(_tokensGrantedCount, prize);
    }
    if (reply.hasPlayerInfo())
        PlayerItems::updateFromPlayerInfo(reply.playerInfo());
    // Settings are loaded again only if the server names a different configuration from the one in
    // use.
    if (reply.hasConfigId() && reply.configId() != GameRoot::Singleton->ConfigID)
        GameRoot::loadGameSettings();
    if (reply.hasSegmentData())
        PlayerItems::setSegmentData(reply.segmentData());
    if (!reply.perks().empty())
        PerkBuffManager::setActivePerks(reply.perks());
    // Only raises the flag; deliver sees it once this returns and refreshes before it reports to
    // the caller.
    if (reply.hasLastUpdate() && reply.lastUpdate() > GameRoot::LastUpdate)
        GameRoot::RefreshClient = true;
    if (reply.hasSeasonPointInfo())
        _seasonsGrantedInfo = reply.seasonPointInfo();
}

// Starts a new tally. Without it the next reply's tokens would be added to the old count.
void EndGameManager::clearGrantedItems() {
    _tokensGrantedCount = 0;
    _tokensGrantedArray.clear();
    _showOfflineMessage = false;
    _seasonsGrantedInfo = nullptr;
}

} // namespace game_lib
