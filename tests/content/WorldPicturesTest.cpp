/*
 * Checks the pictures and the pin positions that belong to the worlds. One test loads numbered
 * pictures and compares their size and pixels, the other reads the pin coordinates from a JSON
 * file and holds them to a range of columns.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/storage/Files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace runtime;

namespace {

constexpr int MAP_TYPES = 11;

void expectPicturePerWorld(const std::string& stem, int width, int height) {
    std::set<std::vector<uint32_t>> seen;
    for (int world = 1; world <= MAP_TYPES; ++world) {
        const auto name = fmt::format("{}{}.jpg", stem, world);
        const auto picture = Bitmap::load(files::dataPath(name));
        // A wrong size leaves this helper at once, which keeps the pixel reads below inside the
        // picture.
        ASSERT_EQ(picture->rect(), (Rectangle{0, 0, double(width), double(height)})) << name;
        std::vector<uint32_t> column;
        for (int y = 0; y < height; ++y)
            column.push_back(picture->getPixel32(width / 2, y));
        // The middle column stands for the whole picture, and insert reports false when an earlier
        // world had the same one.
        EXPECT_TRUE(seen.insert(column).second) << name << " repeats another world";
    }
}

TEST(WorldPictures, EveryWorldHasItsOwnBackgroundAndMap) {
    expectPicturePerWorld("textures/levels/background_stage", 1334, 750);
    expectPicturePerWorld("textures/maps/Map_stage", 1024, 1460);
}

// At 16:9 the map shows only art columns 67 to 957, and a pin and the player's flag need room on both sides.
TEST(WorldPictures, EveryPinStandsWhereAWideScreenShowsIt) {
    const auto positions = nlohmann::json::parse(files::readText(files::dataPath("map_positions.json")).value());
    for (const auto& map : positions.at("maps"))
        for (const auto& level : map.at("levels")) {
            // The file keeps coordinates as strings, and stod throws on one that does not start
            // with a number.
            const double x = std::stod(level.at("x").get<std::string>());
            EXPECT_GE(x, 130) << map.at("world") << " level " << level.at("number");
            EXPECT_LE(x, 875) << map.at("world") << " level " << level.at("number");
        }
}

} // namespace
