// Fetches bytes over HTTP or from the built-in data, and answers between frames.
#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/Value.h"

namespace runtime {

struct UrlRequest {
    // An http or https address, a "file://" address, or a path relative to the data folder.
    std::string url;
    std::string method = "GET";
    Bytes body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
};

// A load ends with exactly one of Event::COMPLETE, ErrorEvent::IO_ERROR and ErrorEvent::SECURITY_ERROR, never from
// inside load(). An error status with a body completes; one without is an I/O error. Until the end, the loader keeps
// itself and `pinned` alive.
class UrlLoader : public EventDispatcher {
public:
    // Comes before the closing event whenever a server answered; read status() then.
    static constexpr const char* HTTP_STATUS = "httpStatus";

    UrlLoader();
    ~UrlLoader() override;

    // Cancels a load that is still running.
    void load(const UrlRequest& request, Object* pinned = nullptr);
    // Cancels the load; no event follows.
    void close();

    bool loading() const { return transfer != nullptr; }
    int status() const { return status_; }
    std::string text() const { return std::string(asText(data)); }
    // The data as URL-encoded variables. Throws when it is malformed.
    Value variables() const;

    // Drives the transfers and sends their events. The host calls it between frames.
    static void poll();
    static bool anyLoading();
    // Blocks until a transfer has something to do, or the time is up.
    static void waitForActivity(int milliseconds);

    Bytes data;

    // Certificates in PEM that HTTPS trusts in place of the system's. The game leaves this empty.
    static inline std::string extraTrustedCertificates;

private:
    struct Transfer;

    void finish();

    std::unique_ptr<Transfer> transfer;
    int status_ = 0;
};

// Form-encoded name=value pairs as a record. Throws when they are malformed.
Value decodeVariables(std::string_view text);

// The address without its query, which may hold a secret, for a log line.
std::string withoutQuery(std::string_view url);

} // namespace runtime
