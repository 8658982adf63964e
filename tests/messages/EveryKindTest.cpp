/*
 * Walks the schema of the message kinds instead of naming fields, fills records with pseudo-random
 * values, and puts the codec through three trials: against itself, against the protoc tool, and on
 * damaged bytes. The generators keep their default seed, so each run sees the same values and a
 * failure can be repeated. The comparison with protoc needs that program on the path, a POSIX
 * shell and the schema folder named by TAMBLO_SOURCE_DIR.
 */
#include "vux/CodecError.h"
#include "vux/Schema.h"
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"

#include <cstdio>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace msg {
namespace {

// Gives every field a value that differs from its neighbours'.
class Filler {
public:
    // The text form leaves secret fields out, so a record that has to survive a trip through text
    // is filled without them.
    explicit Filler(bool withSecrets) : withSecrets(withSecrets) {}

    runtime::Ref<Message> filled(const MessageKind& kind) {
        const auto record = kind.create();
        fill(*record);
        return record;
    }

private:
    // The storage variant of a field holds a member pointer or a nested accessor, and its type
    // picks the overload below. Nested messages are filled by recursion without a depth limit, so
    // a kind that contained itself would never finish.
    void fill(Message& record) {
        for (const Field& field : record.kind().fields) {
            if (withSecrets || !field.secret)
                std::visit([&](const auto& storage) { fill(record, field, storage); }, field.storage);
        }
    }

    // A field with an enumeration takes one of its declared values, a plain number any int32.
    void fill(Message& record, const Field& field, Single<int32_t> member) {
        const auto members = field.enumeration;
        record.*member = members.empty() ? number() : members[random() % members.size()].value;
    }
    void fill(Message& record, const Field&, Single<bool> member) { record.*member = random() % 2 == 0; }
    // The factor is 8001/8, so the product needs at most 44 bits and is exact in a double, while
    // its text needs many digits to come back unchanged.
    void fill(Message& record, const Field&, Single<double> member) { record.*member = number() * 1000.125; }
    void fill(Message& record, const Field&, Single<std::string> member) {
        // A character of several bytes, a tab and quotes make the text form use its escapes.
        record.*member = fmt::format("花\t\"{}\"", number());
    }
    // The zero in the middle shows up a codec that drops default values from lists.
    void fill(Message& record, const Field&, NumberList member) { record.*member = {number(), 0, number()}; }
    void fill(Message& record, const Field& field, const Nested& nested) {
        fill(nested.add(record));
        if (field.label == Label::Repeated)
            fill(nested.add(record));
    }

    // The random shift spreads the values over all magnitudes, and so over varints of many
    // lengths. The shift keeps the sign: a negative number moved by 31 places ends as -1.
    int32_t number() { return static_cast<int32_t>(random()) >> random() % 32; }

    bool withSecrets;
    std::mt19937 random;
};

std::string textOf(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Runs protoc as a filter on one message, "decode" turning bytes into text and "encode" text into
// bytes. The first "::" of the kind's name becomes the dot of the schema's package; a name without
// one would make replace throw.
std::string protoc(std::string_view action, const MessageKind& kind, const std::string& input) {
    std::string name(kind.qualifiedName);
    name.replace(name.find("::"), 2, ".");
    // The process id keeps test processes that run side by side from writing to the same file.
    const std::string inputFile = fmt::format("{}tamblo-protoc-{}", testing::TempDir(), getpid());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before protoc opens it.
    std::ofstream(inputFile, std::ios::binary) << input;
    const auto command = fmt::format("cd '{}' && protoc --{}={} protocol.proto session.proto <'{}' 2>/dev/null",
                                     TAMBLO_SOURCE_DIR "/proto", action, name, inputFile);
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // An int tells the end of output from a byte of FF, which a char might not.
    for (int character = 0; (character = fgetc(pipe)) != EOF;)
        output += static_cast<char>(character);
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::filesystem::remove(inputFile);
    return output;
}

// The text form gives a readable difference but omits secrets; comparing the encoded bytes as well
// covers those.
TEST(EveryKind, RoundTrips) {
    for (const MessageKind* kind : allKinds()) {
        const auto record = Filler(true).filled(*kind);
        const auto copy = kind->create();
        copy->decode(record->encode());
        EXPECT_EQ(copy->toString(), record->toString());
        EXPECT_EQ(copy->encode(), record->encode()) << kind->name;
    }
}

// Protocol holds every kind of the game's package, directly or inside another.
TEST(EveryKind, AgreesWithProtoc) {
    for (const MessageKind* kind : {&Protocol::KIND, &SignIn::KIND, &SignInReply::KIND, &ErrorReply::KIND,
                                    &Keepalive::KIND, &ClearNotification::KIND}) {
        SCOPED_TRACE(kind->name);
        const std::string ours = textOf(Filler(true).filled(*kind)->encode());
        // Compared inside EXPECT_TRUE, so that a mismatch does not print two binary strings.
        EXPECT_TRUE(protoc("encode", *kind, protoc("decode", *kind, ours)) == ours);

        const auto record = Filler(false).filled(*kind);
        const std::string theirs = protoc("encode", *kind, record->toString());
        const auto copy = kind->create();
        copy->decode(std::vector<uint8_t>(theirs.begin(), theirs.end()));
        EXPECT_EQ(copy->toString(), record->toString());
    }
}

// Any outcome but a finished decode or a CodecError escapes the catch and fails the test.
TEST(EveryKind, DecodesDamagedInputOrFailsCleanly) {
    std::mt19937 random;
    int failures = 0;
    for (const MessageKind* kind : allKinds()) {
        const auto intact = Filler(true).filled(*kind)->encode();
        for (int round = 0; round < 20 && !intact.empty(); ++round) {
            // Cuts off between none and all but one of the bytes, so at least one is left and the
            // modulo on the next line never divides by zero. Kinds that encode to nothing are
            // skipped by the loop's condition for the same reason.
            std::vector<uint8_t> bytes(intact.begin(), intact.end() - static_cast<long>(random() % intact.size()));
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            try {
                kind->create()->decode(bytes);
            } catch (const CodecError&) {
                ++failures;
            }
        }
    }
    // Without a single failure the damage would not have reached the error paths at all.
    EXPECT_GT(failures, 0);
}

} // namespace
} // namespace msg
