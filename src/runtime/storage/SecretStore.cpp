/*
 * Looks up, stores and clears secrets through libsecret, with the name as the one attribute that
 * tells them apart. Each method turns to the in-memory map first if there is one, and otherwise
 * asks isSupported before it touches the keyring.
 */
#include "runtime/storage/SecretStore.h"

#include "runtime/core/Error.h"

#include <libsecret/secret.h>

namespace runtime {

namespace {

const SecretSchema SCHEMA = {"tamblo.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// Only a trial connection: the service is released at once, and the calls below find it for
// themselves.
bool hasKeyring() {
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr);
    if (service)
        g_object_unref(service);
    return service != nullptr;
}

} // namespace

bool SecretStore::isSupported() {
    if (memory)
        return true;
    // Asked once per process, so a keyring that starts or stops later does not change the answer.
    static const bool keyring = hasKeyring();
    return keyring;
}

std::optional<std::string> SecretStore::get(const std::string& name) {
    if (memory)
        return memory->contains(name) ? std::optional(memory->at(name)) : std::nullopt;
    if (!isSupported())
        return std::nullopt;
    GError* failure = nullptr;
    gchar* found = secret_password_lookup_sync(&SCHEMA, nullptr, &failure, "name", name.c_str(), nullptr);
    if (failure) {
        const std::string message = failure->message;
        g_error_free(failure);
        throw Error("the keyring could not be read: " + message);
    }
    // Null without a failure means that nothing is stored under the name.
    if (!found)
        return std::nullopt;
    // Copied first, because the library's string has to go back through its own free function.
    std::string secret = found;
    secret_password_free(found);
    return secret;
}

bool SecretStore::set(const std::string& name, const std::string& secret) {
    if (memory) {
        (*memory)[name] = secret;
        return true;
    }
    return isSupported() && secret_password_store_sync(&SCHEMA, SECRET_COLLECTION_DEFAULT, ("Tamblo " + name).c_str(),
                                                       secret.c_str(), nullptr, nullptr, "name", name.c_str(), nullptr);
}

void SecretStore::remove(const std::string& name) {
    if (memory)
        memory->erase(name);
    else if (isSupported())
        secret_password_clear_sync(&SCHEMA, nullptr, nullptr, "name", name.c_str(), nullptr);
}

} // namespace runtime
