/*
 * Answers a request from the cache or starts a LoaderGroup to fetch it. activeGroups holds each
 * group until it reports that it is done.
 */
#include "zqf/res/ResLoader.h"

#include "zqf/res/LoaderGroup.h"

namespace zqf {

namespace {

std::map<std::string, Value> cachedResources;
std::vector<Ref<LoaderGroup>> activeGroups;

} // namespace

void ResLoader::getResource(std::string url, Type type, Completion<const Value&> onLoaded, bool cache) {
    // Comes before the lookup, so that a path and its full address share one cache entry.
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        url = BaseURL + url;
    // Tests for the entry and not its value, since a cached null is an answer too.
    if (cachedResources.contains(url))
        return onLoaded(getCachedResource(url));

    const auto group = make<LoaderGroup>(std::move(onLoaded), cache);
    // Must come before addResource, which can end the group at once and have it removed from this
    // list.
    activeGroups.push_back(group);
    group->addResource(LoaderGroup::DEFAULT_ID, url, type);
}

void ResLoader::clearCache() {
    cachedResources.clear();
}

void ResLoader::cacheResource(const std::string& url, Value value) {
    cachedResources[url] = std::move(value);
}

Value ResLoader::getCachedResource(const std::string& url) {
    const auto found = cachedResources.find(url);
    return found == cachedResources.end() ? Value(nullptr) : found->second;
}

void ResLoader::loaderGroupDone(LoaderGroup* group) {
    std::erase(activeGroups, group);
}

} // namespace zqf
