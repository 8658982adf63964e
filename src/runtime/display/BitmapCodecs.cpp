/*
 * Turns PNG and JPEG bytes into premultiplied bitmaps and back. The leading bytes choose the
 * format. For a PNG, the header is read and the bitmap made at once, while a closure decodes the
 * pixels later, straight into the bitmap or through Shrinker; a JPEG is decoded at once and gets
 * an empty closure. Library failures arrive as return codes or as jumps, and both are turned into
 * Error on the C++ side.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Pixels.h"

#include "runtime/core/Error.h"
#include "runtime/storage/Files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>
#include <png.h>

// Needs jpeglib.h before it.
#include <jerror.h>

namespace runtime {
namespace {

static_assert(std::endian::native == std::endian::little, "the codecs take 0xAARRGGBB to be the bytes B, G, R, A");

// Just enough to tell the two formats apart; the libraries check the rest when they read the
// header.
constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
constexpr uint8_t JPEG_SIGNATURE[] = {0xFF, 0xD8};

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Owns the state of libpng's simplified reader and writer, and frees it when an error is thrown
// too. A copy would free that state twice, so it is shared by pointer. The version has to be set
// before the first call, as libpng checks it.
struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(this); }

    void require(int succeeded) const {
        if (!succeeded)
            throw Error(std::string("bad PNG image: ") + message);
    }
};

// How many pixels of the picture's side make one of the wanted side, when one whole number does so for both; else 1.
int wholeShrink(int wholeWidth, int wholeHeight, int width, int height) {
    // 800 x 600 wanted at 200 x 150 gives 4. Wanted at 200 x 300 it gives 4 and 2, hence 1. A
    // larger wanted size leaves a remainder and also gives 1. Sizes of 0 are caught before the
    // division.
    if (width <= 0 || height <= 0 || wholeWidth % width != 0 || wholeHeight % height != 0)
        return 1;
    const int shrink = wholeWidth / width;
    return wholeHeight / height == shrink ? shrink : 1;
}

// Adds up squares of `shrink` x `shrink` pixels, a row at a time, and writes each row of their means.
class Shrinker {
public:
    Shrinker(std::span<uint32_t> to, int toWidth, int shrink)
        : to(to), toWidth(toWidth), shrink(shrink), sums(size_t(toWidth) * 4) {}

    // Takes rows of toWidth * shrink pixels, top row first. They must be premultiplied, or the
    // colour of clear pixels would weigh as much in the mean as that of solid ones.
    void addRow(const uint32_t* row) {
        for (uint32_t* sum = sums.data(); sum != sums.data() + sums.size(); sum += 4)
            for (int pixel = 0; pixel < shrink; ++pixel, ++row) {
                sum[0] += *row & 0xFF;
                sum[1] += *row >> 8 & 0xFF;
                sum[2] += *row >> 16 & 0xFF;
                sum[3] += *row >> 24;
            }
        // The row is counted before the test. With shrink 2, the second row makes rows 2, and 2 /
        // 2 - 1 is target row 0.
        if (++rows % shrink != 0)
            return;
        const auto count = uint32_t(shrink * shrink);
        uint32_t* target = to.data() + size_t(rows / shrink - 1) * toWidth;
        for (int x = 0; x < toWidth; ++x) {
            uint32_t value = 0;
            // Half the count is added to round to nearest: a sum of 10 over 4 pixels gives (10 +
            // 2) / 4 = 3. As the channels round alike, no colour ends up above its alpha.
            for (int channel = 0; channel < 4; ++channel)
                value |= (sums[size_t(x) * 4 + channel] + count / 2) / count << (8 * channel);
            target[x] = value;
        }
        std::fill(sums.begin(), sums.end(), 0);
    }

private:
    std::span<uint32_t> to;
    int toWidth;
    int shrink;
    int rows = 0;
    std::vector<uint32_t> sums;
};

void premultiply(std::span<uint32_t> pixels) {
    for (uint32_t& value : pixels)
        value = pixel::premultiplied(value);
}

// Reads a PNG a row at a time as BGRA, the way the whole-picture reader would. It declines, before any pixel, a
// picture that it cannot read so: an interlaced one, or one with a gamma of its own.
struct PngRowReader {
    std::span<const uint8_t> bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngRowReader(std::span<const uint8_t> bytes) : bytes(bytes) {
        // Warnings are swallowed. With no error function given, libpng uses its own, which jumps
        // to png_jmpbuf.
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
        info = png ? png_create_info_struct(png) : nullptr;
    }
    ~PngRowReader() { png_destroy_read_struct(&png, &info, nullptr); }

    // False when it declines; throws for damaged data.
    bool start() {
        // A null info covers the failure of either allocation.
        if (!info)
            throw Error("out of memory for a PNG image");
        bool plain = false;
        // Errors inside libpng come back here by a jump, which runs no destructors, so the code
        // below keeps no object that needs one.
        if (setjmp(png_jmpbuf(png)))
            throw Error("bad PNG image");
        // Hands out the bytes from the front of the span, which shrinks with each call. Running
        // short is reported through png_error, because a C++ exception must not pass through
        // libpng's frames.
        png_set_read_fn(png, this, [](png_structp png, png_bytep out, size_t count) {
            auto& reader = *static_cast<PngRowReader*>(png_get_io_ptr(png));
            if (reader.bytes.size() < count)
                png_error(png, "truncated");
            std::copy_n(reader.bytes.begin(), count, out);
            reader.bytes = reader.bytes.subspan(count);
        });
        png_read_info(png, info);
        double gamma = 0;
        // An sRGB chunk overrides the gamma. A gamma of 0.45455 lies within 0.005 of 1 / 2.2 and
        // is accepted; 1.0 is not, since the rows are read without gamma correction.
        const bool ownGamma = !png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA(png, info, &gamma) &&
                              std::abs(gamma - 1 / 2.2) > 0.005;
        plain = png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && !ownGamma;
        if (plain) {
            // Palettes, low depths and transparent colours are expanded, 16 bits cut to 8 and grey
            // made RGB. The filler goes only to pixels without alpha. So each pixel takes 4 bytes,
            // as readRow() expects of its buffer.
            png_set_expand(png);
            png_set_scale_16(png);
            png_set_gray_to_rgb(png);
            png_set_bgr(png);
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
            png_read_update_info(png, info);
        }
        return plain;
    }

    void readRow(uint32_t* row) {
        // The jump target is set again, since the one from start() died with that call's frame.
        // Call this only after start() has returned true, once for each row.
        if (setjmp(png_jmpbuf(png)))
            throw Error("bad PNG image");
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
    }
};

Bitmap::Decoding beginPng(std::vector<uint8_t> bytes, int width = 0, int height = 0) {
    // Shared pointers, because std::function needs a closure that can be copied. The data must
    // stay alive as well: libpng keeps pointing into it after the header is read.
    auto image = std::make_shared<PngImage>();
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    image->require(png_image_begin_read_from_memory(image.get(), data->data(), data->size()));
    const int shrink = wholeShrink(int(image->width), int(image->height), width, height);
    // The alpha flag has to be read before the format is overwritten with the wanted one below.
    auto bitmap = make<Bitmap>(int(image->width) / shrink, int(image->height) / shrink,
                               (image->format & PNG_FORMAT_FLAG_ALPHA) != 0);
    image->format = PNG_FORMAT_BGRA;
    // Calling editPixels() here keeps the change notice on the calling thread. The span is a bare
    // pointer, so the bitmap must be neither released nor disposed before the closure has run.
    const std::span pixels(bitmap->editPixels(), size_t(bitmap->width()) * bitmap->height());
    const bool transparent = bitmap->transparent();
    return {bitmap, [image, data, pixels, transparent, shrink] {
                const auto wholeWidth = int(image->width);
                if (shrink == 1) {
                    image->require(png_image_finish_read(image.get(), nullptr, pixels.data(), 0, nullptr));
                    if (transparent)
                        premultiply(pixels);
                    return;
                }
                Shrinker shrinker(pixels, wholeWidth / shrink, shrink);
                // Reads the data again from its start with a state of its own, and holds one
                // full-size row at a time. If it declines, the shrinker has had no row yet and the
                // whole-picture path below can begin afresh.
                if (PngRowReader reader(*data); reader.start()) {
                    std::vector<uint32_t> row(static_cast<size_t>(wholeWidth));
                    for (png_uint_32 y = 0; y < image->height; ++y) {
                        reader.readRow(row.data());
                        if (transparent)
                            premultiply(row);
                        shrinker.addRow(row.data());
                    }
                    return;
                }
                std::vector<uint32_t> whole(size_t(wholeWidth) * image->height);
                image->require(png_image_finish_read(image.get(), nullptr, whole.data(), 0, nullptr));
                if (transparent)
                    premultiply(whole);
                for (png_uint_32 y = 0; y < image->height; ++y)
                    shrinker.addRow(whole.data() + size_t(y) * wholeWidth);
            }};
}

Ref<Bitmap> decodePng(std::span<const uint8_t> bytes) {
    const Bitmap::Decoding decoding = beginPng({bytes.begin(), bytes.end()});
    decoding.fill();
    return decoding.bitmap;
}

// The JPEG library reports a failure by a call that must not return.
struct JpegErrors : jpeg_error_mgr {
    // Starts from the library's standard handlers and replaces two. Errors jump to `escape`; of
    // the warnings, those for missing data become errors and the rest are dropped.
    JpegErrors() : jpeg_error_mgr{} {
        jpeg_std_error(this);
        error_exit = [](j_common_ptr codec) { std::longjmp(static_cast<JpegErrors*>(codec->err)->escape, 1); };
        emit_message = [](j_common_ptr codec, int) {
            // Left alone, the library would make up the missing part of a truncated picture.
            if (codec->err->msg_code == JWRN_JPEG_EOF || codec->err->msg_code == JWRN_HIT_MARKER)
                codec->err->error_exit(codec);
        };
    }

    // The steps may hold no object with a destructor while they call the library.
    template <class Steps>
    void guard(Steps steps) {
        // The jump lands here, so the exception is thrown from a C++ frame and not through the
        // library's. Each call sets `escape` anew, as it is good only while this frame lives.
        if (setjmp(escape))
            throw Error("bad JPEG image");
        steps();
    }

    std::jmp_buf escape;
};

struct JpegReader : jpeg_decompress_struct {
    // The error handler must be in place before the create call, which can already fail.
    // Destroying a zeroed struct does nothing, so a failed creation is covered.
    JpegReader() : jpeg_decompress_struct{} { err = &errors; }
    ~JpegReader() { jpeg_destroy_decompress(this); }

    JpegErrors errors;
};

struct JpegWriter : jpeg_compress_struct {
    JpegWriter() : jpeg_compress_struct{} { err = &errors; }
    ~JpegWriter() {
        jpeg_destroy_compress(this);
        std::free(bytes);
    }

    JpegErrors errors;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

Ref<Bitmap> decodeJpeg(std::span<const uint8_t> bytes) {
    JpegReader reader;
    reader.errors.guard([&] {
        jpeg_create_decompress(&reader);
        jpeg_mem_src(&reader, bytes.data(), bytes.size());
        jpeg_read_header(&reader, TRUE);
    });
    // The bitmap is made between the two guarded parts, because it can throw and its Ref has a
    // destructor.
    auto bitmap = make<Bitmap>(int(reader.image_width), int(reader.image_height), false);
    uint32_t* pixels = bitmap->editPixels();
    reader.errors.guard([&] {
        // Set after the header is read, which puts in a default. The library fills the fourth byte
        // with 255, so the pixels are opaque as they arrive.
        reader.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&reader);
        while (reader.output_scanline < reader.output_height) {
            auto row = reinterpret_cast<JSAMPROW>(pixels + size_t(reader.output_scanline) * reader.output_width);
            jpeg_read_scanlines(&reader, &row, 1);
        }
    });
    return bitmap;
}

} // namespace

Ref<Bitmap> Bitmap::decode(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, PNG_SIGNATURE))
        return decodePng(bytes);
    if (startsWith(bytes, JPEG_SIGNATURE))
        return decodeJpeg(bytes);
    throw Error("not a PNG or JPEG image");
}

Bitmap::Decoding Bitmap::beginDecode(std::vector<uint8_t> bytes) {
    return beginDecode(std::move(bytes), 0, 0);
}

Bitmap::Decoding Bitmap::beginDecode(std::vector<uint8_t> bytes, int width, int height) {
    if (startsWith(bytes, PNG_SIGNATURE))
        return beginPng(std::move(bytes), width, height);
    // A JPEG is decoded right here and the wanted size is ignored; damaged data therefore throws
    // from this call and not from `fill`.
    return {decode(bytes), [] {}};
}

Ref<Bitmap> Bitmap::load(const std::string& path) {
    std::optional<Bytes> bytes = files::read(path);
    if (!bytes)
        throw Error("cannot read " + path);
    return decode(*bytes);
}

std::vector<uint8_t> Bitmap::encodePng() const {
    std::vector<uint32_t> straight(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), straight.begin(), pixel::straight);
    PngImage image;
    image.width = width_;
    image.height = height_;
    image.format = PNG_FORMAT_BGRA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the encoded size, so one attempt is enough; the writer then sets the real
    // size, to which the vector is cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<uint8_t> bytes(size);
    image.require(!disposed() &&
                  png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> Bitmap::encodeJpeg(int quality) const {
    JpegWriter writer;
    // Premultiplied pixels go in unchanged and their alpha is ignored, so translucent parts look
    // as if laid over black: half-clear white becomes mid grey.
    writer.errors.guard([&] {
        jpeg_create_compress(&writer);
        jpeg_mem_dest(&writer, &writer.bytes, &writer.size);
        writer.image_width = width_;
        writer.image_height = height_;
        writer.input_components = 4;
        writer.in_color_space = JCS_EXT_BGRA;
        // The input colour space must be set before this call, which derives the file's own from
        // it. The quality comes after, or the defaults would replace it.
        jpeg_set_defaults(&writer);
        jpeg_set_quality(&writer, quality, TRUE);
        jpeg_start_compress(&writer, TRUE);
        for (int y = 0; y < height_; ++y) {
            auto row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(pixels()) + size_t(y) * width_);
            jpeg_write_scanlines(&writer, &row, 1);
        }
        jpeg_finish_compress(&writer);
    });
    // Copied out before the writer's destructor frees the buffer.
    return {writer.bytes, writer.bytes + writer.size};
}

void Bitmap::save(const std::string& path) const {
    // The test is exact: ".JPG" and ".jpeg" give a PNG. Encoding comes before the write, so a
    // failure there leaves the file alone.
    files::write(path, path.ends_with(".jpg") ? encodeJpeg() : encodePng());
}

} // namespace runtime
