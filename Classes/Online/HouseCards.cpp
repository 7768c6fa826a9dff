#include "Online/HouseCards.h"

#include "Services/KZTextManager.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace {

struct Tip {
    const char* picture;
    // The picture's longest side on the centre and reward cards; the banner fits it to its height.
    float size;
};

// Each tip's picture shows what the tip speaks of: a merge, the gold bell, the rebirth, an artifact.
constexpr std::array<Tip, 4> kTips = {{
    {"5.Code/Object/5.png", 300.f},
    {"4.UI/bell.png", 300.f},
    {"4.UI/Icon/rebirth.png", 260.f},
    {"5.Code/Artifact/7.png", 300.f},
}};
constexpr float kBannerPictureShare = 0.8f;
// The centre card's picture is smaller than the reward card's: it stands beside the texts.
constexpr float kCenterPictureShare = 0.72f;
// The centre card keeps to the free band between the level detail's card and the bottom bar, clear of both, no
// taller than its layout needs and never so small that its texts would not fit.
constexpr float kCenterMargin = 24.f;
constexpr float kCenterMaxHeight = 400.f;
constexpr float kCenterMinHeight = 280.f;

const char* layoutOf(const std::string& placement) {
    if (placement == plugins::Ads::kBanner)
        return "0.Node/Ads/Banner.csb";
    if (placement == plugins::Ads::kCenter)
        return "0.Node/Ads/Center.csb";
    return "0.Node/Ads/Reward.csb";
}

// Keeps the layout's content centred in a box of another size, and stretches its ground to the box.
void fitTo(engine::Node& card, engine::Size box) {
    const engine::Size drawn = card.getContentSize();
    const engine::Vec2 shift{(box.width - drawn.width) / 2, (box.height - drawn.height) / 2};
    for (const auto& child : card.getChildren())
        child->setPosition(child->getPosition() + shift);
    if (const auto ground = card.getChildByName("Box")) {
        const engine::Vec2 anchor = ground->getAnchorPoint();
        ground->setContentSize(box);
        ground->setPosition(box.width * anchor.x, box.height * anchor.y);
    }
    card.setContentSize(box);
}

engine::NodePtr makeCard(const std::string& placement, engine::Size box) {
    const auto& texts = KZTextManager::getInstance();
    const int tip = engine::Director::instance().getRandom().integer(0, static_cast<int>(kTips.size()) - 1);
    auto card = engine::LayoutLoader::load(layoutOf(placement));
    if (const auto label = card->findDescendant<engine::Text>("Text_Label"))
        texts.setTextStringForKey(*label, "AD_LABEL");
    if (const auto title = card->findDescendant<engine::Text>("Text_Title"))
        texts.setTextStringForKey(*title, fmt::format("HOUSE_AD_{}_TITLE", tip));
    if (const auto body = card->findDescendant<engine::Text>("Text_Body"))
        texts.setTextStringForKey(*body, fmt::format("HOUSE_AD_{}_TEXT", tip));
    if (const auto picture = card->findDescendant<engine::Sprite>("picture")) {
        picture->setTexture(kTips[tip].picture);
        const engine::Size natural = picture->getContentSize();
        const float longest = placement == plugins::Ads::kBanner   ? box.height * kBannerPictureShare
                              : placement == plugins::Ads::kCenter ? kTips[tip].size * kCenterPictureShare
                                                                   : kTips[tip].size;
        picture->setScale(longest / std::max(natural.width, natural.height));
    }
    fitTo(*card, box);
    return card;
}

// The centre card goes with the level detail: below its card, above the bottom bar, so that it covers neither.
// Anywhere else (or when the band is too small) the plug-in's own middle box is used.
engine::Rect centerFrame(engine::Size) {
    const auto& scene = engine::Director::instance().getRunningScene();
    const auto main = scene ? scene->getChildByName("MAIN_LAYER") : nullptr;
    const auto level = main ? main->findDescendant("Panel_Level") : nullptr;
    const auto card = level && level->isVisible() ? level->getChildByName("Card") : nullptr;
    const auto bottomBar = main ? main->getChildByName("BottomUILayer") : nullptr;
    if (!card || !bottomBar)
        return {};
    const engine::Rect above = card->getWorldBoundingBox();
    const float floor = bottomBar->getWorldBoundingBox().maxY() + kCenterMargin;
    const float ceiling = above.minY() - kCenterMargin;
    if (ceiling - floor < kCenterMinHeight)
        return {};
    const float height = std::min(ceiling - floor, kCenterMaxHeight);
    return {above.minX(), floor + (ceiling - floor - height) / 2, above.size.width, height};
}

} // namespace

plugins::HouseCards makeHouseCards() {
    plugins::HouseCards cards;
    cards.card = makeCard;
    cards.centerFrame = centerFrame;
    cards.countdownText = [](int secondsLeft) {
        const auto& texts = KZTextManager::getInstance();
        return secondsLeft > 0 ? texts.getStringForKey("AD_REWARD_WAIT", secondsLeft)
                               : texts.getStringForKey("AD_REWARD_READY");
    };
    cards.countdownFont = KZTextManager::kFont;
    return cards;
}
