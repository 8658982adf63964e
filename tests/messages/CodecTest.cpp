/*
 * Pins the message codec down byte by byte: hex text becomes bytes, the bytes are decoded into a
 * record made by its kind, and the record is then encoded, printed or read through its getters.
 * The table-driven tests share one case struct, whose last string holds the expected bytes, the
 * error message or the text form, depending on the test. Failures are compared by the wording of
 * CodecError, so rewording a message there breaks cases here.
 */
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"

#include "vux/CodecError.h"
#include "vux/Schema.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sstream>

namespace msg {
namespace {

using runtime::make;

// Reads hex numbers until the stream ends or meets a word that is not hex, so a stray word
// shortens the input without an error. Single digits are allowed, as in "1 2 3", and a number
// above FF keeps its low eight bits.
std::vector<uint8_t> bytesOf(const std::string& hex) {
    std::istringstream stream(hex);
    std::vector<uint8_t> bytes;
    for (unsigned byte = 0; stream >> std::hex >> byte;)
        bytes.push_back(static_cast<uint8_t>(byte));
    return bytes;
}

// Expected strings must follow this form exactly: two upper-case digits a byte, one space between,
// and an empty string for no bytes.
std::string hexOf(const std::vector<uint8_t>& bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, " "));
}

// Hands back the message so that a mismatch prints both wordings. Another type of exception is not
// caught and fails the test by itself, and an action that throws nothing yields a text that
// matches no expected message.
template <class Action>
std::string failureOf(Action action) {
    try {
        action();
    } catch (const CodecError& error) {
        return error.what();
    }
    return "no failure";
}

// The kind is held by reference, so it has to outlive the table; the cases pass the static KIND of
// a message type.
struct Case {
    const MessageKind& kind;
    std::string input;
    std::string expected;
};

// Encoding is not a copy of the input: fields come out in order of their number, unknown ones are
// dropped, and some unset ones are written with their default, which is why empty input still
// gives bytes.
TEST(Codec, WritesAgainWhatItUnderstood) {
    // A negative int32 is written sign-extended to 64 bits. At seven bits a byte that takes nine
    // bytes of FF for 63 bits and a last 01 for the 64th.
    const std::string minusOne = "FF FF FF FF FF FF FF FF FF 01";
    // A known field is read by its declared type, whatever wire type its key names: 0D is field 1
    // with wire type 5, yet the 05 after it is taken as a varint. Field 6 of GameStart arrives
    // packed (EB 07 is 1003, EC 07 is 1004) and singly, and leaves unpacked. The varint 80 80 80
    // 80 10 is 2^32, whose low 32 bits are zero, so it reads as 0.
    const Case cases[] = {
        {LevelStats::KIND, "", "08 00 10 00 18 00"},
        {PremiumItem::KIND, "", "08 00 30 01"},
        {Prize::KIND, "08 63", "08 63 10 00"},
        {LevelStats::KIND, "20 00 18 03 10 D2 09 08 05", "08 05 10 D2 09 18 03 20 00"},
        // Unknown fields of each wire type, and field number 0.
        {LevelStats::KIND, "48 01 49 1 2 3 4 5 6 7 8 4A 01 08 4D 1 2 3 4 00 07 08 05", "08 05 10 00 18 00"},
        {LevelStats::KIND, "0D 05 10 01", "08 05 10 01 18 00"},
        {GameStart::KIND, "32 04 EB 07 EC 07 30 01 35 02", "08 00 30 EB 07 30 EC 07 30 01 30 02"},
        {ClearNotification::KIND, "08 FF FF FF FF 0F", "08 " + minusOne},
        {ClearNotification::KIND, "08 " + minusOne, "08 " + minusOne},
        {PushServiceReply::KIND, "08 80 80 80 80 10 12 00", "08 00 12 00"},
        {Keepalive::KIND, "C0 3E 02", "C0 3E 01"},
        {Protocol::KIND, "D2 BB 01 00 90 83 01 02 82 7D 00", "82 7D 00 90 83 01 02 D2 BB 01 00"},
    };
    for (const auto& [kind, input, expected] : cases) {
        const auto record = kind.create();
        record->decode(bytesOf(input));
        EXPECT_EQ(hexOf(record->encode()), expected) << kind.name << " from " << input;
    }
}

// A nested message or packed list is checked twice: its length against the bytes left, then its
// end against where its last value stopped. In "12 01 08 05" the length 1 fits, but the field
// inside takes two bytes. A string that is too long reports the end of input instead, and a
// repeated single field is named with the innermost message that holds it.
TEST(Codec, NamesWhatIsWrongWithBadInput) {
    const std::string endOfInput = "Unexpected end of input";
    const Case cases[] = {
        {LevelStats::KIND, "08 05 08 06", "Bad data format: LevelStats.levelId cannot be set twice."},
        {GameStats::KIND, "30 00 30 00", "Bad data format: GameStats.sandSpecial_CardsCleared cannot be set twice."},
        {SyncOfflinePlay::KIND, "12 04 12 00 12 00", "Bad data format: GameSession.start cannot be set twice."},
        {Protocol::KIND, "82 7D 00 82 7D 00", "Bad data format: Protocol.getGameData_2000 cannot be set twice."},
        {LevelStats::KIND, "4B 4C", "Invalid wire type: 3"},
        {LevelStats::KIND, "4E", "Invalid wire type: 6"},
        {PlayerProgress::KIND, "12 03 08 05", "Invalid message length: 3"},
        {GameStart::KIND, "32 FF FF FF FF FF FF FF FF FF 01", "Invalid message length: 18446744073709551615"},
        {PlayerProgress::KIND, "12 01 08 05", "Invalid nested message"},
        {GameStart::KIND, "32 01 EB 07", "Invalid packed repeated data"},
        {LevelStats::KIND, "08 D2", endOfInput},
        {SetPrefs::KIND, "0A FF FF FF FF 7F 41", endOfInput},
        {PlayerInfo::KIND, "09 00 00", endOfInput},
        {LevelStats::KIND, "08 80 80 80 80 80 80 80 80 80 80 00",
         "Bad data format: a varint is longer than ten bytes."},
    };
    for (const Case& each : cases)
        EXPECT_EQ(failureOf([&] { each.kind.create()->decode(bytesOf(each.input)); }), each.expected) << each.input;
}

// Decoding writes straight into the record and undoes nothing. The second value breaks off after
// D2, whose top bit promises another byte, so the score keeps its default while the level already
// read stays.
TEST(Codec, KeepsTheFieldsReadBeforeAFault) {
    const auto stats = make<LevelStats>();
    EXPECT_THROW(stats->decode(bytesOf("08 05 10 D2")), CodecError);
    EXPECT_EQ(stats->levelId(), 5);
    EXPECT_EQ(stats->score(), 0);
}

// The delimited form puts the length in front, here 07 for seven bytes. Reading moves the input's
// position past one record, so repeated calls walk through records laid end to end.
TEST(Codec, ReadsDelimitedRecordsInTurn) {
    const auto stats = decode<LevelStats>(bytesOf("08 05 10 D2 09 18 03"));
    EXPECT_EQ(hexOf(stats->encodeDelimited()), "07 08 05 10 D2 09 18 03");

    runtime::ByteArray input(bytesOf("02 08 05 02 08 06 09 08 07"));
    for (const int level : {5, 6}) {
        const auto next = make<LevelStats>();
        next->decodeDelimited(input);
        EXPECT_EQ(next->levelId(), level);
    }
    EXPECT_EQ(failureOf([&] { make<LevelStats>()->decodeDelimited(input); }), "Invalid message length: 9");
    // The failed read consumed nothing: the length byte 09 and the two bytes after it are still
    // there for the caller.
    EXPECT_EQ(input.bytesAvailable(), 3u);
}

// A required field without a default makes encoding throw, in the record itself or below it. An
// empty string counts as present and is written with length 0.
TEST(Codec, RefusesToEncodeWhatIsAbsent) {
    const auto prefs = make<SetPrefs>();
    EXPECT_THROW(prefs->encode(), CodecError);
    prefs->setPrefs("");
    EXPECT_EQ(hexOf(prefs->encode()), "0A 00");

    const auto session = make<SyncOfflinePlay::GameSession>();
    session->setStart(make<GameStart>());
    EXPECT_THROW(session->encode(), CodecError);

    const auto progress = make<PlayerProgress>();
    progress->levelsPlayed().emplace_back();
    EXPECT_THROW(progress->encode(), CodecError);
}

// A getter answers with the default when nothing is set, so its value alone cannot tell an unset
// field from one set to that default; the has-methods can. Clearing a field, or setting it to
// nullopt, makes it unset again.
TEST(Record, TellsUnsetFromDefault) {
    const auto end = make<GameEnd>();
    EXPECT_TRUE(end->recordScore());
    EXPECT_FALSE(end->hasRecordScore());
    end->setRecordScore(false);
    EXPECT_FALSE(end->recordScore());
    EXPECT_TRUE(end->hasRecordScore());
    end->clearRecordScore();
    EXPECT_TRUE(end->recordScore());

    const auto item = make<PremiumItem>();
    item->setSku("");
    EXPECT_TRUE(item->hasSku());
    item->setSku(std::nullopt);
    EXPECT_FALSE(item->hasSku());

    EXPECT_EQ(item->priceCurrency(), PremiumItem::Currency::COINS);
    EXPECT_EQ(make<SendGift>()->quantity(), 1);
    EXPECT_EQ(make<SegmentReply>()->bundle(), 0);
    EXPECT_EQ(make<PlayerInfo>()->playerMode(), 0);
}

// An enumeration value is printed by name when it has one and as a number otherwise: type 1 gives
// COINS, type 99 stays 99. In strings, bytes outside ASCII become three octal digits, so C3 A9
// reads \303\251, whereas 7F is put out as it is. That byte needs a literal of its own, since a
// raw string would not turn \x7F into one.
TEST(TextForm, PrintsOneLine) {
    const Case cases[] = {
        {LevelStats::KIND, "08 05", "level_id:5 score:0 stars:0"},
        {ClaimPrizeReply::KIND, "0A 04 08 63 20 02 0A 02 08 01",
         "prize{type:99 quantity:0 reason:PURCHASED} prize{type:COINS quantity:0} reason:0"},
        {SetPrefs::KIND, "0A 0E 07 08 0C 0A 0D 09 0B 5C 27 22 01 7F C3 A9",
         R"(prefs:"\a\b\f\n\r\t\v\\\'\"\001)"
         "\x7F"
         R"(\303\251")"},
    };
    for (const auto& [kind, input, expected] : cases) {
        const auto record = kind.create();
        record->decode(bytesOf(input));
        EXPECT_EQ(record->toString(), expected);
    }
}

// Fields marked secret vanish from the text with their names, at any depth shown here: the nested
// purchase still prints its own name, but with empty braces. In the inputs 53, the letter S,
// stands in secret fields and 41, the letter A, in those that may be seen.
TEST(TextForm, LeavesOutSecrets) {
    const Case cases[] = {
        {SignIn::KIND, "0A 01 41 1A 01 53 22 01 53", R"(fbuid:"A")"},
        {SignInReply::KIND, "08 01 10 05 18 07 2A 01 53", "success:true session_id:5"},
        {RegisterPushToken::KIND, "0A 01 41 12 01 53", R"(platform:"A")"},
        {GoogleProductPurchased::KIND, "0A 01 53 12 01 53 1A 01 41", R"(sku:"A")"},
        {AmazonProductPurchased::KIND, "0A 01 53", R"(user:"" sku:"")"},
        {FacebookProductPurchased::KIND, "12 01 53", R"(paymentId:"" productId:"")"},
        {Protocol::KIND, "92 7E 03 0A 01 53", "ItunesProductPurchased_2018{}"},
    };
    for (const auto& [kind, input, expected] : cases) {
        const auto record = kind.create();
        record->decode(bytesOf(input));
        EXPECT_EQ(record->toString(), expected);
    }
}

} // namespace
} // namespace msg
