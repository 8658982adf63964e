/*
 * Fetches files by URL and turns image bytes into bitmaps, either on demand or ahead of time.
 * prefetchImage parks an entry in a map under the URL, loadBytes fills it, and a separate thread
 * decodes the pixels. The next loadImage of that URL takes the entry out and gets its result, or
 * queues on it while the bytes are still coming. Without an entry, loadImage loads and decodes by
 * itself.
 */
#include "quelmar/FileLoad.h"

#include "runtime/display/Bitmap.h"
#include "runtime/net/UrlLoader.h"

#include <future>
#include <map>
#include <memory>

namespace quelmar {

void loadBytes(const std::string& url, Completion<const Bytes&, const LoadFailure&> onDone) {
    const Ref<UrlLoader> loader = make<UrlLoader>();
    // Holds the loader by plain pointer, because a Ref inside its own listener would make the
    // loader keep itself alive.
    loader->addEventListener(Event::COMPLETE, closure([loader = loader.get(), onDone] { onDone(loader->data, {}); }));
    for (const char* type : {ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
        loader->addEventListener(type, closure([onDone](ErrorEvent& event) { onDone({}, event); }));
    UrlRequest request;
    request.url = url;
    loader->load(request);
}

namespace {

using ImageReceiver = Completion<const Ref<Bitmap>&, const LoadFailure&>;

struct Prefetch {
    bool loaded = false;
    LoadFailure failure;
    Ref<Bitmap> image;
    // Declared after the image, so that it is waited for before the image goes.
    std::future<void> decoded;
    // Filled by loadImage while the bytes are still coming. As loadImage also takes the entry out
    // of the map, at most one receiver ends up here.
    std::vector<ImageReceiver> waiting;

    void deliver(const ImageReceiver& onDone) {
        if (decoded.valid()) {
            try {
                // Waits for the thread and rethrows what the decoding threw. The future is invalid
                // afterwards, so it can be taken only once.
                decoded.get();
            } catch (const std::exception& error) {
                failure = ErrorEvent(ErrorEvent::IO_ERROR, error.what());
                image = nullptr;
            }
        }
        onDone(image, failure);
    }
};

// Never destroyed: a decoding still under way at exit must not outlive its bitmap.
std::map<std::string, std::shared_ptr<Prefetch>>& prefetches() {
    static auto* all = new std::map<std::string, std::shared_ptr<Prefetch>>();
    return *all;
}

} // namespace

void prefetchImage(const std::string& url, int width, int height) {
    // An entry stays until loadImage takes it, even one that failed, and keeps the size of the
    // first request.
    if (prefetches().contains(url))
        return;
    const auto entry = std::make_shared<Prefetch>();
    prefetches()[url] = entry;
    loadBytes(url, closure([entry, width, height](const Bytes& bytes, const LoadFailure& failure) {
                  entry->loaded = true;
                  entry->failure = failure;
                  try {
                      if (!failure) {
                          Bitmap::Decoding decoding = Bitmap::beginDecode(bytes, width, height);
                          // The bitmap is stored before its pixels are filled in, so it may be
                          // read only once `decoded` has been waited for.
                          entry->image = decoding.bitmap;
                          entry->decoded = std::async(std::launch::async, std::move(decoding.fill));
                      }
                  } catch (const std::exception& error) {
                      entry->failure = ErrorEvent(ErrorEvent::IO_ERROR, error.what());
                  }
                  for (const ImageReceiver& onDone : std::exchange(entry->waiting, {}))
                      entry->deliver(onDone);
              }));
}

void loadImage(const std::string& url, Completion<const Ref<Bitmap>&, const LoadFailure&> onDone) {
    if (const auto found = prefetches().find(url); found != prefetches().end()) {
        const std::shared_ptr<Prefetch> entry = found->second;
        // One prefetch serves one loadImage, and a later call loads the file again.
        prefetches().erase(found);
        if (entry->loaded)
            entry->deliver(onDone);
        else
            entry->waiting.push_back(onDone);
        return;
    }
    loadBytes(url, closure([onDone](const Bytes& bytes, LoadFailure failure) {
                  Ref<Bitmap> image;
                  try {
                      if (!failure)
                          image = Bitmap::decode(bytes);
                  } catch (const std::exception& error) {
                      failure = ErrorEvent(ErrorEvent::IO_ERROR, error.what());
                  }
                  onDone(image, failure);
              }));
}

} // namespace quelmar
