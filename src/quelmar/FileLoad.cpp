#include "quelmar/FileLoad.h"

#include "runtime/display/Bitmap.h"
#include "runtime/net/UrlLoader.h"

namespace quelmar {

void loadBytes(const std::string& url, Completion<const Bytes&, const LoadFailure&> onDone) {
    const Ref<UrlLoader> loader = make<UrlLoader>();
    loader->addEventListener(Event::COMPLETE, closure([loader = loader.get(), onDone] { onDone(loader->data, {}); }));
    for (const char* type : {ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
        loader->addEventListener(type, closure([onDone](ErrorEvent& event) { onDone({}, event); }));
    UrlRequest request;
    request.url = url;
    loader->load(request);
}

void loadImage(const std::string& url, Completion<const Ref<Bitmap>&, const LoadFailure&> onDone) {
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
