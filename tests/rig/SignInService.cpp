/*
 * Runs an HTTPS server on the loopback address with a self-signed certificate made in memory. The
 * listener creates the certificate, binds a free port, starts a thread to serve it, and then has
 * UrlLoader trust the certificate; its destructor withdraws the trust and ends the thread.
 * Requests arrive on server threads while the test reads the queries from its own, so the list of
 * queries is guarded by a mutex.
 */
#include "rig/SignInService.h"

#include "runtime/net/UrlLoader.h"

#include <fmt/core.h>
#include <httplib.h>
#include <mutex>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <thread>

namespace rig {
namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr long VALID_SECONDS = 24 * 3600;

struct Credentials {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    Credentials() {
        key = EVP_RSA_gen(2048);
        certificate = X509_new();
        if (!key || !certificate)
            throw std::runtime_error("cannot make a certificate");
        // Versions are numbered from zero, so 2 means version 3, the one that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Validity begins a minute ago, so a clock that is slightly behind still accepts the
        // certificate.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), VALID_SECONDS);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(HOST), -1, -1, 0);
        // Issuer and subject are the same because the certificate signs itself.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // A client that connects to an IP address looks for it among the alternative names, and
        // the CA constraint lets the certificate serve as its own root of trust.
        for (const auto& [nid, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes last because the signature covers all the fields and extensions set above.
        X509_sign(certificate, key, EVP_sha256());
    }

    ~Credentials() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    std::string pem() const {
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, certificate);
        char* text = nullptr;
        const long size = BIO_get_mem_data(out, &text);
        // The text belongs to the BIO, so it is copied before the BIO is freed.
        std::string result(text, static_cast<size_t>(size));
        BIO_free(out);
        return result;
    }
};

} // namespace

class SignInService::Listener {
public:
    explicit Listener(SignInService& service) : owner(service), server(credentials.certificate, credentials.key) {
        server.Get("/tovrik/signin/post", [this](const httplib::Request& request, httplib::Response& out) {
            const std::lock_guard lock(mutex);
            // The query is kept undecoded: a target ending in "?a=1&b=2" is stored as "a=1&b=2". A
            // request without a query adds an empty entry, so that it still counts towards the
            // next reply.
            const size_t mark = request.target.find('?');
            received.push_back(mark == std::string::npos ? "" : request.target.substr(mark + 1));
            // The first request gets index 0. With two replies, the third request has index 2 and
            // receives the empty text.
            const size_t index = received.size() - 1;
            out.set_content(index < owner.replies.size() ? owner.replies[index] : "", "text/plain");
        });
        // The port is bound before the thread starts, so `host` can give it as soon as the
        // constructor returns.
        port = server.bind_to_any_port(HOST);
        if (port <= 0)
            throw std::runtime_error("the sign-in service found no port");
        thread = std::thread([this] { server.listen_after_bind(); });
        runtime::UrlLoader::extraTrustedCertificates = credentials.pem();
    }

    ~Listener() {
        runtime::UrlLoader::extraTrustedCertificates.clear();
        // Stopping makes the listening call return; the join then waits for it, so the thread is
        // gone before the members it uses are destroyed.
        server.stop();
        thread.join();
    }

    SignInService& owner;
    // Members are built in the order of declaration, and the server needs the certificate and key,
    // so this must stay above it.
    Credentials credentials;
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<std::string> received;
};

SignInService::SignInService() : listener(std::make_unique<Listener>(*this)) {}

// This is defined here because the unique_ptr can delete a Listener only where that class is
// complete.
SignInService::~SignInService() = default;

std::string SignInService::host() const {
    return fmt::format("{}:{}", HOST, listener->port);
}

std::vector<std::string> SignInService::queries() const {
    const std::lock_guard lock(listener->mutex);
    return listener->received;
}

} // namespace rig
