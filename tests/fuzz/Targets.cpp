// A libFuzzer target for each reader of outside input; TAMBLO_FUZZ names the one to run. A reader may refuse its input
// with an Error. Any other exception is a finding, as is a sanitiser's report or a hang.
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/map/WorldPack.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/DeepLink.h"
#include "game_lib/settings/GameSettings.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "runtime/core/Json.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/storage/ObjectSerializer.h"
#include "runtime/storage/Zip.h"
#include "vux/Schema.h"
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"
#include "zqf/console/Console.h"
#include "zqf/net/ServerConnection.h"

using namespace game_lib;

namespace {

constexpr size_t MAX_UNPACKED_BYTES = 1 << 20;

rig::Game* game = nullptr;

void message(ByteView input) {
    if (input.empty())
        return;
    const auto kinds = msg::allKinds();
    const msg::MessageKind& kind = *kinds[input[0] % kinds.size()];
    const auto decoded = kind.create();
    decoded->decode(input.subspan(1));
    decoded->toString();
    const Bytes encoded = decoded->encode();
    const auto again = kind.create();
    again->decode(encoded);
    if (again->encode() != encoded)
        throw std::logic_error("a message changed on its way through the codec");
}

// Whatever the response holds, the request is answered.
void reply(ByteView input) {
    static auto& server = *new rig::LoopbackServer;
    server.always<msg::GetNetCheck>(
        [input](auto&) { return rig::ServerResponse::raw(Bytes(input.begin(), input.end())); });
    game->beforeStep = [] { server.poll(); };
    const auto session = make<ServerConnection>(server.url());
    session->addProtocol(msg::Protocol::KIND);
    bool answered = false;
    session->sendMessage(make<msg::GetNetCheck>(), closure([&](const ErrorEvent*, const MessageRef&, const MessageRef&,
                                                               int) { answered = true; }));
    if (!game->waitUntil([&] { return answered; }, 120))
        throw std::logic_error("a request was never answered");
    session->disconnect();
}

void save(ByteView input) {
    PlayerItems::clear();
    PlayerItems::load(Bytes(input.begin(), input.end()));
    PlayerItems::getTokens();
    PlayerItems::getLives();
    PlayerItems::getTotalStars();
}

void object(ByteView input) {
    ByteArray in(Bytes(input.begin(), input.end()));
    ByteArray out;
    writeObject(out, readObject(in));
}

void settings(ByteView input) {
    const Value document = parseJson(asText(input));
    GameSettings::applyVars(document);
    GameSettings::readFromJSON(document);
    GameSettings::modifyLevels(document);
}

void worlds(ByteView input) {
    WorldPack::buildAllWorlds(std::string(asText(input)));
}

void layout(ByteView input) {
    make<LevelLayout>(Value(std::string(asText(input))))->getBaseScore();
}

void archive(ByteView input) {
    readZip(input, MAX_UNPACKED_BYTES);
}

void deepLink(ByteView input) {
    DeepLink(asText(input)).value("id");
}

const std::map<std::string, void (*)(ByteView)> TARGETS = {
    {"message", message}, {"reply", reply},   {"save", save},       {"object", object}, {"settings", settings},
    {"worlds", worlds},   {"layout", layout}, {"archive", archive}, {"link", deepLink},
};

} // namespace

// The game starts here, before the first input: its loading would otherwise count towards that input's time, and a
// busy machine would report the empty input as a hang.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = new rig::Game;
    game->load();
    // Refusals are logged, and the device would keep every line.
    Console::Observer = nullptr;
    setTraceSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const auto target = TARGETS.at(std::getenv("TAMBLO_FUZZ") ?: "message");
    try {
        target({data, size});
    } catch (const Error&) {
    }
    Object::collect();
    return 0;
}
