/*
 * Loads addresses through UrlLoader and compares how each load ends. fetch() starts a load, turns
 * the loader's poll loop until it is no longer loading, and returns the last event's type with its
 * text, so a test reads as one call and one expectation.
 */
#include "runtime/net/UrlLoader.h"
#include "rig/TemporaryFolder.h"
#include "runtime/storage/Files.h"

#include <gmock/gmock.h>

using namespace runtime;

namespace {

// The type of the event that ends the load, and its text or the data.
std::pair<std::string, std::string> fetch(const std::string& url) {
    std::pair<std::string, std::string> outcome;
    const auto loader = make<UrlLoader>();
    loader->addEventListener(Event::COMPLETE, closure([&] { outcome = {Event::COMPLETE, loader->text()}; }));
    for (const char* type : {ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
        loader->addEventListener(type, closure([&](ErrorEvent& error) { outcome = {error.type, error.text}; }));
    loader->load({.url = url});
    // Nothing may be reported before load() returns; the outcome arrives through poll(), which the
    // loop below has to call.
    EXPECT_EQ(outcome.first, "") << "answered from inside load()";
    while (loader->loading()) {
        UrlLoader::waitForActivity(10);
        UrlLoader::poll();
    }
    return outcome;
}

} // namespace

TEST(UrlLoader, ReadsFilesAndRefusesOtherSchemesAndEscapingPaths) {
    const rig::TemporaryFolder folder;
    files::write(folder.path + "/a.txt", asBytes("hello"));
    EXPECT_THAT(fetch("file://" + folder.path + "/a.txt"), testing::Pair("complete", "hello"));
    EXPECT_EQ(fetch("no/such/file").first, "ioError");
    for (const char* url : {"ftp://127.0.0.1/a", "../CMakeCache.txt", "/etc/passwd"})
        EXPECT_EQ(fetch(url).first, "securityError") << url;
}

TEST(UrlLoader, RefusedConnectionIsAnErrorThatHidesTheQuery) {
    const auto [type, text] = fetch("http://127.0.0.1:1/login?token=secret");
    EXPECT_EQ(type, "ioError");
    // The text ends at the path, so the query with its token is left out of the message.
    EXPECT_THAT(text, testing::EndsWith("/login"));
}
