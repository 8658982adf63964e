#include "runtime/display/Bitmap.h"
#include "runtime/storage/Files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

using namespace runtime;

namespace {

constexpr int MAP_TYPES = 11;

void expectPicturePerWorld(const std::string& stem, int width, int height) {
    std::set<std::vector<uint32_t>> seen;
    for (int world = 1; world <= MAP_TYPES; ++world) {
        const auto name = fmt::format("{}{}.jpg", stem, world);
        const auto picture = Bitmap::load(files::dataPath(name));
        ASSERT_EQ(picture->rect(), (Rectangle{0, 0, double(width), double(height)})) << name;
        std::vector<uint32_t> column;
        for (int y = 0; y < height; ++y)
            column.push_back(picture->getPixel32(width / 2, y));
        EXPECT_TRUE(seen.insert(column).second) << name << " repeats another world";
    }
}

TEST(WorldPictures, EveryWorldHasItsOwnBackgroundAndMap) {
    expectPicturePerWorld("textures/levels/background_stage", 1334, 750);
    expectPicturePerWorld("textures/maps/Map_stage", 1024, 1460);
}

} // namespace
