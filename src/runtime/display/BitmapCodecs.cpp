#include "runtime/display/Bitmap.h"
#include "runtime/display/Pixels.h"

#include "runtime/core/Error.h"
#include "runtime/storage/Files.h"

#include <bit>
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

constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
constexpr uint8_t JPEG_SIGNATURE[] = {0xFF, 0xD8};

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(this); }

    void require(int succeeded) const {
        if (!succeeded)
            throw Error(std::string("bad PNG image: ") + message);
    }
};

Bitmap::Decoding beginPng(std::vector<uint8_t> bytes) {
    auto image = std::make_shared<PngImage>();
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    image->require(png_image_begin_read_from_memory(image.get(), data->data(), data->size()));
    auto bitmap = make<Bitmap>(int(image->width), int(image->height), (image->format & PNG_FORMAT_FLAG_ALPHA) != 0);
    image->format = PNG_FORMAT_BGRA;
    const std::span pixels(bitmap->editPixels(), size_t(image->width) * image->height);
    const bool premultiply = bitmap->transparent();
    return {bitmap, [image, data, pixels, premultiply] {
                image->require(png_image_finish_read(image.get(), nullptr, pixels.data(), 0, nullptr));
                if (premultiply)
                    for (uint32_t& value : pixels)
                        value = pixel::premultiplied(value);
            }};
}

Ref<Bitmap> decodePng(std::span<const uint8_t> bytes) {
    const Bitmap::Decoding decoding = beginPng({bytes.begin(), bytes.end()});
    decoding.fill();
    return decoding.bitmap;
}

// The JPEG library reports a failure by a call that must not return.
struct JpegErrors : jpeg_error_mgr {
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
        if (setjmp(escape))
            throw Error("bad JPEG image");
        steps();
    }

    std::jmp_buf escape;
};

struct JpegReader : jpeg_decompress_struct {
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
    auto bitmap = make<Bitmap>(int(reader.image_width), int(reader.image_height), false);
    uint32_t* pixels = bitmap->editPixels();
    reader.errors.guard([&] {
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
    if (startsWith(bytes, PNG_SIGNATURE))
        return beginPng(std::move(bytes));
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
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<uint8_t> bytes(size);
    image.require(!disposed() &&
                  png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> Bitmap::encodeJpeg(int quality) const {
    JpegWriter writer;
    writer.errors.guard([&] {
        jpeg_create_compress(&writer);
        jpeg_mem_dest(&writer, &writer.bytes, &writer.size);
        writer.image_width = width_;
        writer.image_height = height_;
        writer.input_components = 4;
        writer.in_color_space = JCS_EXT_BGRA;
        jpeg_set_defaults(&writer);
        jpeg_set_quality(&writer, quality, TRUE);
        jpeg_start_compress(&writer, TRUE);
        for (int y = 0; y < height_; ++y) {
            auto row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(pixels()) + size_t(y) * width_);
            jpeg_write_scanlines(&writer, &row, 1);
        }
        jpeg_finish_compress(&writer);
    });
    return {writer.bytes, writer.bytes + writer.size};
}

void Bitmap::save(const std::string& path) const {
    files::write(path, path.ends_with(".jpg") ? encodeJpeg() : encodePng());
}

} // namespace runtime
