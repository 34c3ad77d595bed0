#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<uint8_t> Picture(int width, int height, uint8_t (*value)(int x, int y, int channel)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                rgba.push_back(value(x, y, c));
    return rgba;
}

struct ChainCase {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
};

class MipChainSizes : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MipChainSizes, HalvesEachSideDownToOneTexel) {
    const ChainCase& c = GetParam();
    const auto chain = BuildMipChain(std::vector<uint8_t>(static_cast<size_t>(c.width * c.height * 4), 7),
                                     c.width, c.height);
    ASSERT_EQ(chain.size(), c.sizes.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, c.sizes[i].first) << "level " << i + 1;
        EXPECT_EQ(chain[i].height, c.sizes[i].second) << "level " << i + 1;
        EXPECT_EQ(chain[i].rgba.size(), static_cast<size_t>(chain[i].width * chain[i].height * 4));
        for (uint8_t v : chain[i].rgba)
            ASSERT_EQ(v, 7);  // an even picture stays even at every level
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MipChainSizes,
    ::testing::Values(
        ChainCase{1, 1, {}}, ChainCase{2, 2, {{1, 1}}}, ChainCase{4, 1, {{2, 1}, {1, 1}}},
        ChainCase{256, 320, {{128, 160}, {64, 80}, {32, 40}, {16, 20}, {8, 10}, {4, 5}, {2, 2}, {1, 1}}},
        ChainCase{5, 3, {{2, 1}, {1, 1}}}));

TEST(MipChain, AveragesEachTwoByTwoBlockRounded) {
    // Channel c of texel (x, y) is x + 2y + 10c: each block of the level below is the mean of four.
    const auto rgba =
        Picture(4, 2, [](int x, int y, int c) { return static_cast<uint8_t>(x * 3 + y * 50 + c * 10); });
    const auto chain = BuildMipChain(rgba, 4, 2);
    ASSERT_EQ(chain.size(), 2u);
    // Block (0..1, 0..1): (0 + 3 + 50 + 53) / 4 = 26.5, rounded up to 27; block (2..3): 32.5 -> 33.
    EXPECT_EQ(chain[0].rgba[0], 27);
    EXPECT_EQ(chain[0].rgba[4], 33);
    EXPECT_EQ(chain[0].rgba[3], 27 + 30);  // alpha is averaged like the colours
    EXPECT_EQ(chain[1].rgba[0], 30);       // the one row counts twice: (2 * 27 + 2 * 33 + 2) / 4
}

TEST(MipChain, OddSidesDropTheirLastRowAndColumn) {
    // A bright last column and row of a 3 x 3 picture do not reach the 1 x 1 level.
    const auto rgba =
        Picture(3, 3, [](int x, int y, int) { return static_cast<uint8_t>(x == 2 || y == 2 ? 255 : 8); });
    const auto chain = BuildMipChain(rgba, 3, 3);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].rgba[0], 8);
}

TEST(MipChain, RefusesPixelsThatDoNotMatchTheSize) {
    EXPECT_TRUE(BuildMipChain(std::vector<uint8_t>(12), 2, 2).empty());
    EXPECT_TRUE(BuildMipChain({}, 0, 0).empty());
}

}  // namespace
}  // namespace engine
