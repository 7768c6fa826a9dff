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
        float visibleHeight;
        float usableHeight;
    };
    using engine::ViewFit::ExactFit;
    using engine::ViewFit::FixedWidth;
    const std::vector<Case> cases = {
        {{1080, 1900}, "Linux x86_64", {1080, 1920}, ExactFit, 1920, 1920},
        {{1080, 1930}, "Linux x86_64", {1080, 1920}, FixedWidth, 1930, 1930},
        {{1080, 1940}, "Linux x86_64", {1080, 1920}, FixedWidth, 1940, 1940},
        {{1080, 2000}, "Linux x86_64", {1080, 1920}, FixedWidth, 2000, 1980},
        {{1080, 2240}, "Linux x86_64", {1080, 1920}, FixedWidth, 2240, 2220},
        {{1080, 2400}, "Linux x86_64", {1080, 2240}, ExactFit, 2240, 2220},
        {{1080, 2338}, "iPhoneX", {1080, 1920}, FixedWidth, 2338, 2238},
        {{1080, 1900}, "iPhoneX", {1080, 1920}, ExactFit, 1920, 1820},
        {{1080, 2338}, "iPhoneXS", {1080, 2240}, ExactFit, 2240, 2220},
        {{1080, 2338}, "", {1080, 2240}, ExactFit, 2240, 2220},
        {{540, 960}, "", {1080, 1920}, FixedWidth, 1920, 1920},
        {{1440, 3200}, "", {1080, 2240}, ExactFit, 2240, 2220},
    };
    auto& director = engine::Director::instance();
    for (const Case& c : cases) {
        director.setFrameSize(c.frame);
        const float usable = ViewFit::fit(director, c.model);
        const std::string name = std::to_string(c.frame.height) + " " + c.model;
        EXPECT_EQ(director.getDesignResolution(), c.design) << name;
        EXPECT_EQ(director.getViewFit(), c.fit) << name;
        EXPECT_EQ(director.getVisibleSize(), engine::Size(1080, c.visibleHeight)) << name;
        EXPECT_EQ(usable, c.usableHeight) << name;
    }
}

} // namespace
