// Makes instances of the clips in the data folder by name. Each file is read once, when first needed.
#pragma once

#include "runtime/display/Clip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Bitmap;

class ClipLibrary {
public:
    // Throws when there is no such clip or its file is malformed.
    static Ref<Clip> create(std::string_view name);
    static bool has(std::string_view name);
    static std::vector<std::string> names();

    // A picture of the clip's first frame, cut to its bounds: how an embedded image is made from a drawing.
    static Ref<Bitmap> createBitmap(std::string_view name, double scale = 1);

    // Every later instance of the clip is a T, whose constructor passes the same name to Clip's.
    template <class T>
    static void bind(std::string name) {
        bind(std::move(name), [] { return Ref<Clip>(make<T>()); });
    }
    static void bind(std::string name, std::function<Ref<Clip>()> factory);

    // Reads clips from this folder in place of the data folder's, and forgets those read so far.
    static void setFolder(const std::string& folder);
    // Adds a clip from its text, as if it were a file of the folder. Throws when it is malformed.
    static void define(const std::string& name, const std::string& svg);

    static std::shared_ptr<const ClipDefinition> definition(std::string_view name);
    // Reads the clip and every clip that it places. Throws for a fault, with its file and line.
    static void check(std::string_view name);
};

} // namespace runtime
