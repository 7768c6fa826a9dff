/*
 * Feeds a table of frame sizes and device models to ViewFit::fit and compares the design, fit,
 * visible size and viewport it leaves in the director, and the usable height it returns. The cases
 * sit on both sides of the frame heights where the choice changes.
 */
#include "App/ViewFit.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ViewFit, ThresholdsGiveTheDesignAndTheUsableHeight) {
    struct Case {
        engine::Size frame;
        std::string model;
        engine::Size design;
        engine::ViewFit fit;
        // In design units, like the usable height; the visible width is 1080 in every case.
        float visibleHeight;
        float usableHeight;
        // Where the design shows, in the frame's pixels: the whole frame from 9:16 to 9:18.67, between bands beyond.
        engine::Rect viewport;
    };
    using engine::ViewFit::FixedWidth;
    using engine::ViewFit::Letterbox;
    // FixedWidth scales by width alone: 540 x 960 has scale 0.5, so 960 pixels show 1920 units.
    // Letterbox takes the smaller scale and centres the rest: 1440 x 3200 with a 2240 design has
    // scale 1.333, so the picture is 2987 pixels high with 107 below it. The model matters too: at
    // 1080 x 2338 "iPhoneX" fills the frame, while "iPhoneXS" gets bands of 49.
    const std::vector<Case> cases = {
        {{1080, 1900}, "Linux x86_64", {1080, 1920}, Letterbox, 1920, 1920, {6, 0, 1069, 1900}},
        {{1080, 1930}, "Linux x86_64", {1080, 1920}, FixedWidth, 1930, 1930, {0, 0, 1080, 1930}},
        {{1080, 1940}, "Linux x86_64", {1080, 1920}, FixedWidth, 1940, 1940, {0, 0, 1080, 1940}},
        {{1080, 2000}, "Linux x86_64", {1080, 1920}, FixedWidth, 2000, 1980, {0, 0, 1080, 2000}},
        {{1080, 2240}, "Linux x86_64", {1080, 1920}, FixedWidth, 2240, 2220, {0, 0, 1080, 2240}},
        {{1080, 2400}, "Linux x86_64", {1080, 2240}, Letterbox, 2240, 2220, {0, 80, 1080, 2240}},
        {{1080, 2338}, "iPhoneX", {1080, 1920}, FixedWidth, 2338, 2238, {0, 0, 1080, 2338}},
        {{1080, 1900}, "iPhoneX", {1080, 1920}, Letterbox, 1920, 1820, {6, 0, 1069, 1900}},
        {{1080, 2338}, "iPhoneXS", {1080, 2240}, Letterbox, 2240, 2220, {0, 49, 1080, 2240}},
        {{1080, 2338}, "", {1080, 2240}, Letterbox, 2240, 2220, {0, 49, 1080, 2240}},
        {{540, 960}, "", {1080, 1920}, FixedWidth, 1920, 1920, {0, 0, 540, 960}},
        {{1440, 3200}, "", {1080, 2240}, Letterbox, 2240, 2220, {0, 107, 1440, 2987}},
        // Square: 9:16 at its own proportions between bands, not squashed to fill the frame.
        {{1000, 1000}, "", {1080, 1920}, Letterbox, 1920, 1920, {219, 0, 563, 1000}},
    };
    auto& director = engine::Director::instance();
    for (const Case& c : cases) {
        // The frame must be set before the fit, which reads it from the director that all cases
        // share.
        director.setFrameSize(c.frame);
        const float usable = ViewFit::fit(director, c.model);
        const std::string name = std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + " " + c.model;
        EXPECT_EQ(director.getDesignResolution(), c.design) << name;
        EXPECT_EQ(director.getViewFit(), c.fit) << name;
        EXPECT_EQ(director.getVisibleSize(), engine::Size(1080, c.visibleHeight)) << name;
        EXPECT_EQ(usable, c.usableHeight) << name;
        EXPECT_EQ(director.getViewport(), c.viewport) << name;
    }
}

} // namespace
