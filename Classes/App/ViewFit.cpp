/*
 * Measures the screen with a width fit first, switches to a letterbox if that height falls outside
 * the design's limits, and takes the top margin off last.
 */
#include "App/ViewFit.h"

#include "engine/Director.h"

namespace ViewFit {

float fit(engine::Director& director, std::string_view deviceModel) {
    const bool notched = deviceModel == kNotchedModel;
    director.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ViewFit::FixedWidth);
    float height = director.getVisibleSize().height;
    if (height < kDesignHeight) {
        director.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ViewFit::Letterbox);
    } else if (!notched && height > kTallestDesignHeight) {
        director.setDesignResolution({kDesignWidth, kTallestDesignHeight}, engine::ViewFit::Letterbox);
    }
    // Read again, since a letterbox changes it: a 3:4 screen measures 1440 at first and 1920 here.
    height = director.getVisibleSize().height;

    if (notched)
        return height - kNotchMargin;
    if (height > kMarginFromHeight)
        return height - kTopMargin;
    return height;
}

} // namespace ViewFit
