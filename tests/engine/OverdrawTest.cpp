/*
 * Checks partsInSight, which takes a drawn rectangle, a list of opaque covers and a limit on
 * pieces, and gives back the rectangles still worth drawing. The tests pin exact results for
 * simple covers, then area and separation for a hole, then the fallback when the pieces pass the
 * limit.
 */
#include "engine/detail/Overdraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::testing {
namespace {

using detail::partsInSight;
using detail::PixelRect;

// The sum equals the area covered only while the parts lie apart, which is why its caller also
// compares them pair by pair.
float areaOf(const std::vector<PixelRect>& parts) {
    float sum = 0.f;
    for (const PixelRect& part : parts)
        sum += part.area();
    return sum;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return !a.intersection(b).empty();
}

TEST(Overdraw, WhatStaysInSightUnderOpaqueCovers) {
    const PixelRect drawn{0.f, 0.f, 100.f, 200.f};
    struct Case {
        const char* what;
        std::vector<PixelRect> covers;
        std::vector<PixelRect> expected;
    };
    // Covers shrink to whole pixels: the band from 50.4 to 120.6 hides only 51 to 120, and one
    // from 10.2 to 10.9 hides nothing. The vectors are compared whole, so the order of the parts
    // counts too.
    const Case cases[] = {
        {"no cover", {}, {drawn}},
        {"a cover beside it", {{100.f, 0.f, 150.f, 50.f}}, {drawn}},
        {"a cover filling no whole pixel", {{10.2f, 10.2f, 10.9f, 80.f}}, {drawn}},
        {"a cover over all of it", {{-5.f, -5.f, 105.f, 205.f}}, {}},
        {"a band across it, its edges rounded inwards",
         {{-1.f, 50.4f, 101.f, 120.6f}},
         {{0.f, 0.f, 100.f, 51.f}, {0.f, 120.f, 100.f, 200.f}}},
        {"two bands leave what lies above and between them",
         {{0.f, 20.f, 100.f, 40.f}, {0.f, 60.f, 100.f, 200.f}},
         {{0.f, 0.f, 100.f, 20.f}, {0.f, 40.f, 100.f, 60.f}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partsInSight(drawn, c.covers, 16), c.expected) << c.what;
}

TEST(Overdraw, AHoleInTheMiddleLeavesPartsAroundItThatDoNotOverlap) {
    // The drawn edges keep their halves: 99 by 99 less 30 by 30 leaves 8901.
    const PixelRect drawn{0.5f, 0.5f, 99.5f, 99.5f}, cover{30.f, 40.f, 60.f, 70.f};
    const std::vector<PixelRect> parts = partsInSight(drawn, std::vector{cover}, 16);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_FLOAT_EQ(areaOf(parts), drawn.area() - cover.area());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(overlap(parts[i], cover));
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i], parts[j]));
    }
}

TEST(Overdraw, TooManyPartsAreNotWorthCutting) {
    const PixelRect drawn{0.f, 0.f, 100.f, 100.f};
    std::vector<PixelRect> dots;
    // Ten covers 3 wide leave 11 gaps in their band, so more than 8 parts are needed.
    for (int i = 0; i < 10; ++i)
        dots.push_back({5.f + 9.f * static_cast<float>(i), 40.f, 8.f + 9.f * static_cast<float>(i), 60.f});
    EXPECT_EQ(partsInSight(drawn, dots, 8), std::vector{drawn});
    EXPECT_GT(partsInSight(drawn, dots, 64).size(), 8u);
}

} // namespace
} // namespace engine::testing
