/*
 * Loads bytes over HTTP through libcurl, or straight from a file, and reports the end through
 * events. load() builds a Transfer, which reads a file on the spot or adds an HTTP handle to the
 * shared multi handle, and lists the loader as active. poll() moves the HTTP transfers on, marks
 * the ended ones as done, and calls finish() on their loaders, which takes the results over,
 * closes and dispatches. The shared list and handle have no lock, so load(), close() and poll()
 * belong on one thread.
 */
#include "runtime/net/UrlLoader.h"

#include "runtime/core/Error.h"
#include "runtime/core/Strings.h"
#include "runtime/storage/Files.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace runtime {

namespace {

constexpr int STREAM_ERROR = 2032;
constexpr int SECURITY_VIOLATION = 2048;
constexpr size_t MAX_RESPONSE_BYTES = 256 << 20;
constexpr long CONNECT_SECONDS = 30;
constexpr long STALL_SECONDS = 60;
constexpr long MAX_REDIRECTS = 5;
constexpr std::string_view FILE_SCHEME = "file://";

// Holds a reference to each loader from load() to close(), so one that nobody else keeps still
// lives to send its events.
std::vector<Ref<UrlLoader>> activeLoaders;
CURLM* multiHandle = nullptr; // made by the first HTTP request, so that a game without a server opens no socket

// An answer other than the block's size makes libcurl abort the transfer, so 0 ends a response
// that would pass the limit, and the load fails with an I/O error.
size_t appendResponse(const char* block, size_t, size_t size, void* destination) {
    auto& bytes = *static_cast<Bytes*>(destination);
    if (bytes.size() + size > MAX_RESPONSE_BYTES)
        return 0;
    bytes.insert(bytes.end(), block, block + size);
    return size;
}

bool isHttp(const std::string& url) {
    // Schemes are case-insensitive, and capitals in one must not send the address to readFile().
    const std::string lower = asciiLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

} // namespace

struct UrlLoader::Transfer {
    Transfer(const UrlRequest& request, Object* pinned) : url(withoutQuery(request.url)), pinned(pinned) {
        isHttp(request.url) ? startHttp(request) : readFile(request.url);
    }

    ~Transfer() {
        // The handle must leave the multi handle before it is cleaned up, and the header list must
        // outlive the handle that uses it. After a file load both pointers are null, which the two
        // libcurl calls accept.
        if (easy)
            curl_multi_remove_handle(multiHandle, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void fail(const char* type, std::string_view reason) {
        const int id = type == std::string_view(ErrorEvent::IO_ERROR) ? STREAM_ERROR : SECURITY_VIOLATION;
        failure.emplace(type, fmt::format("Error #{}: {}. URL: {}", id, reason, url), id);
    }

    void readFile(const std::string& address) {
        // The file is read before load() returns, but its event still waits for poll(), as for
        // HTTP.
        done = true;
        const bool absolute = address.starts_with(FILE_SCHEME);
        // Anything without the file scheme must be a plain name inside the data folder, so other
        // schemes and ".." segments are refused. The same check in dataPath() then cannot throw.
        if (!absolute && (contains(address, "://") || !files::isSafeName(address)))
            return fail(ErrorEvent::SECURITY_ERROR, "This kind of address is not allowed");
        if (auto content = files::read(absolute ? address.substr(FILE_SCHEME.size()) : files::dataPath(address)))
            response = std::move(*content);
        else
            fail(ErrorEvent::IO_ERROR, "The file cannot be read");
    }

    void addHeader(const std::string& name, const std::string& value) {
        const std::string line = name + ": " + value;
        // A line break in a name or value would start another header, so such a line is left out
        // and the request goes on without it.
        if (line.find_first_of("\r\n") == std::string::npos)
            headers = curl_slist_append(headers, line.c_str());
    }

    void startHttp(const UrlRequest& request) {
        if (!multiHandle)
            multiHandle = curl_multi_init();
        easy = curl_easy_init();
        for (const auto& [name, value] : request.headers)
            addHeader(name, value);
        if (!request.contentType.empty())
            addHeader("Content-Type", request.contentType);
        // An empty value makes libcurl drop the header, so a large POST does not wait for the
        // server's "100 Continue".
        addHeader("Expect", "");
        if (request.method == "POST") {
            // The size must be set before the body: libcurl then copies that many bytes, zero
            // bytes included, and the temporary string may go.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, std::string(asText(request.body)).c_str());
        } else {
            // A POST does not follow redirects. Its 302 answer ends the transfer and, being below
            // 400, completes even with an empty body.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (!UrlLoader::extraTrustedCertificates.empty()) {
            curl_blob trusted{UrlLoader::extraTrustedCertificates.data(), UrlLoader::extraTrustedCertificates.size(),
                              CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &trusted);
        }
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
        // Under 1 byte a second for STALL_SECONDS ends the transfer. There is no limit on the
        // total time, so a slow but steady download can finish.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendResponse);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response);
        // Lets poll() find the Transfer again from its handle. This pointer and the one to the
        // response need a Transfer that stays at one address, which the loader's unique_ptr gives.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_multi_add_handle(multiHandle, easy);
    }

    void endHttp(CURLcode result) {
        done = true;
        // Stays 0 when no answer came, and for files, and finish() then sends no HTTP_STATUS.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK)
            fail(result == CURLE_PEER_FAILED_VERIFICATION ? ErrorEvent::SECURITY_ERROR : ErrorEvent::IO_ERROR,
                 curl_easy_strerror(result));
        else if (status >= 400 && response.empty())
            fail(ErrorEvent::IO_ERROR, fmt::format("The server answered {}", status));
    }

    std::string url;
    Ref<Object> pinned;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Bytes response;
    long status = 0;
    bool done = false;
    std::optional<ErrorEvent> failure;
};

UrlLoader::UrlLoader() = default;

UrlLoader::~UrlLoader() = default;

void UrlLoader::load(const UrlRequest& request, Object* pinned) {
    // Removes the loader's old entry as well, so it is listed once however often it is reloaded.
    close();
    data.clear();
    status_ = 0;
    transfer = std::make_unique<Transfer>(request, pinned);
    activeLoaders.emplace_back(this);
}

void UrlLoader::close() {
    transfer.reset();
    std::erase(activeLoaders, this);
}

Value UrlLoader::variables() const {
    return decodeVariables(text());
}

Value decodeVariables(std::string_view text) {
    const Value record = Value::record();
    // Plus signs become spaces before the percent codes are decoded, so an encoded plus survives:
    // "a=1+2&b=%2B" gives "1 2" and "+". Only the first equals sign divides a pair, and empty
    // pairs are skipped.
    for (const std::string& pair : split(replaceAll(text, "+", " "), "&")) {
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            record.set(urlDecode(pair.substr(0, equals)), urlDecode(pair.substr(equals + 1)));
        else if (!pair.empty())
            throw Error("the text is not URL-encoded variables");
    }
    return record;
}

void UrlLoader::poll() {
    if (activeLoaders.empty())
        return;
    if (int count = 0; multiHandle) {
        curl_multi_perform(multiHandle, &count);
        // The handle stays in the multi handle here, because removing it would invalidate the
        // message. The Transfer's destructor removes it later.
        while (const CURLMsg* message = curl_multi_info_read(multiHandle, &count)) {
            Transfer* ended = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
            ended->endHttp(message->data.result);
        }
    }
    // Works on a copy, since finish() and the listeners change the list. The copy also keeps each
    // loader alive through its own events, and the check for a transfer skips one that an earlier
    // listener has closed.
    for (const Ref<UrlLoader>& loader : std::vector(activeLoaders))
        if (loader->transfer && loader->transfer->done)
            guarded([&] { loader->finish(); });
}

bool UrlLoader::anyLoading() {
    return !activeLoaders.empty();
}

void UrlLoader::waitForActivity(int milliseconds) {
    if (multiHandle)
        curl_multi_wait(multiHandle, nullptr, 0, milliseconds, nullptr);
}

void UrlLoader::finish() {
    // Everything is moved out first, because close() destroys the transfer. Closing before the
    // events lets a listener call load() on this same loader.
    auto failure = std::move(transfer->failure);
    data = std::move(transfer->response);
    status_ = static_cast<int>(transfer->status);
    close();
    if (status_ != 0)
        dispatchEvent(HTTP_STATUS);
    failure ? dispatchEvent(*failure) : dispatchEvent(Event::COMPLETE);
}

std::string withoutQuery(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

} // namespace runtime
