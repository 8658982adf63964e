/*
 * Loads the resources of one group side by side and calls back when none is left. startLoader
 * enters a loader in resourcesToLoad; its outcome, a decoded value or null, goes to
 * loadedResources, and resourceFinished removes the loader. The group ends as soon as that map is
 * empty, so one that fails at once, before others are added, ends it early.
 */
#include "zqf/res/LoaderGroup.h"

#include "runtime/display/Bitmap.h"
#include "runtime/net/UrlLoader.h"
#include "zqf/console/Console.h"

namespace zqf {

namespace {

constexpr const char* EXCEPTION_CAUGHT = "Exception caught: ";

// An empty body makes an empty record for VARS. Binary data is moved out of the loader, so decode
// a loader only once.
Value decode(UrlLoader& loader, ResLoader::Type type) {
    switch (type) {
    case ResLoader::VARS: return loader.data.empty() ? Value::record() : loader.variables();
    case ResLoader::TEXT: return loader.text();
    case ResLoader::BITMAP: return Value::object(Bitmap::decode(loader.data));
    default: return std::move(loader.data);
    }
}

} // namespace

void LoaderGroup::addResource(const std::string& id, const std::string& url, ResLoader::Type type) {
    // Only 1 to 4 are valid types. Any other, such as 0 or 5, counts as a failed resource, so the
    // callback still comes.
    if (type < ResLoader::VARS || type > ResLoader::BITMAP) {
        Console::error("Couldn't load " + withoutQuery(url) + " because there was no loader for it");
        return resourceLoadError(id);
    }
    try {
        startLoader(id, url, type);
    } catch (const std::exception& error) {
        Console::error(EXCEPTION_CAUGHT, error);
        resourceLoadError(id);
    }
}

void LoaderGroup::resourceLoaded(const std::string& id, const std::string& url, const Value& value) {
    loadedResources[id] = value;
    if (cache)
        ResLoader::cacheResource(url, value);
    resourceFinished(id);
}

void LoaderGroup::resourceLoadError(const std::string& id) {
    loadedResources[id] = nullptr;
    resourceFinished(id);
}

void LoaderGroup::startLoader(const std::string& id, const std::string& url, ResLoader::Type type) {
    // The loader must be in the map before load, as dataArrived looks it up there by id.
    const auto loader = resourcesToLoad[id] = make<UrlLoader>();
    const Listener onError = closure(this, [this, id, url](ErrorEvent& event) {
        Console::error("Error loading " + withoutQuery(url) + ": " + event.text);
        resourceLoadError(id);
    });
    loader->addEventListener(Event::COMPLETE, closure(this, [this, id, url, type] { dataArrived(id, url, type); }));
    loader->addEventListener(ErrorEvent::IO_ERROR, onError);
    loader->addEventListener(ErrorEvent::SECURITY_ERROR, onError);

    UrlRequest request;
    request.url = url;
    loader->load(request);
}

// Completion alone is no success: a status of 404 ends as null, while one below 400 goes on to
// decode.
void LoaderGroup::dataArrived(const std::string& id, const std::string& url, ResLoader::Type type) {
    // A server's error page is not the resource.
    if (const int status = resourcesToLoad.at(id)->status(); status >= 400) {
        Console::error("Error loading " + withoutQuery(url) + ": status " + std::to_string(status));
        return resourceLoadError(id);
    }
    Value value = nullptr;
    try {
        value = decode(*resourcesToLoad.at(id), type);
    } catch (const std::exception& error) {
        Console::error(EXCEPTION_CAUGHT, error);
        // What is no picture will not become one, so that much is cached.
        if (type != ResLoader::BITMAP)
            return resourceLoadError(id);
    }
    // A picture that failed to decode arrives here as null. With caching on, the next request for
    // its address gets that null without a fetch.
    resourceLoaded(id, url, value);
}

void LoaderGroup::resourceFinished(const std::string& id) {
    resourcesToLoad.erase(id);
    if (!resourcesToLoad.empty())
        return;
    // The group leaves the active list before the callback runs.
    ResLoader::loaderGroupDone(this);
    try {
        // Only the value under DEFAULT_ID is passed on. An exception from the callback is logged
        // here and does not reach the loader's event.
        onLoaded.finish(std::exchange(loadedResources, {})[DEFAULT_ID]);
    } catch (const std::exception& error) {
        Console::error(EXCEPTION_CAUGHT, error);
    }
}

} // namespace zqf
