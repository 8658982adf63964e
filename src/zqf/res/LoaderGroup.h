// One request of the resource loader: it ends when each of its resources has arrived or failed.
#pragma once

#include "zqf/res/ResLoader.h"

namespace runtime {
class UrlLoader;
}

namespace zqf {

class LoaderGroup : public Object {
public:
    // The resource that the callback gets.
    static constexpr const char* DEFAULT_ID = "default";

    LoaderGroup(Completion<const Value&> onLoaded, bool cache) : onLoaded(std::move(onLoaded)), cache(cache) {}

    void addResource(const std::string& id, const std::string& url, ResLoader::Type type);
    void resourceLoaded(const std::string& id, const std::string& url, const Value& value);
    void resourceLoadError(const std::string& id);

private:
    void startLoader(const std::string& id, const std::string& url, ResLoader::Type type);
    void dataArrived(const std::string& id, const std::string& url, ResLoader::Type type);
    void resourceFinished(const std::string& id);

    std::map<std::string, Ref<UrlLoader>> resourcesToLoad;
    std::map<std::string, Value> loadedResources;
    Completion<const Value&> onLoaded;
    bool cache;
};

} // namespace zqf
