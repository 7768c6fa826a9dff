// The shop, the screen of bottom tab 4: three one-time packages, the jewel products (ad removal, a one-time welcome
// pack and six packs) and, for seven days after the first package, the event sale with its countdown. Taking a
// product hands its index to the package grant, which gives it and calls back here to hide what is gone. Nothing in
// the shop costs money: every button says the product is free. Built on its first show.
#pragma once

#include "engine/Scene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Node;
class ScrollView;
class Widget;
} // namespace engine

class ShopLayer : public engine::Layer {
public:
    static constexpr const char* kName = "ShopLayer";
    static constexpr const char* kLayout = "1.Layer/Shop/Shop.csb";
    static constexpr const char* kRowLayout = "0.Node/ListShop/ListShop.csb";

    // Tabs.
    static constexpr int kPackagesTab = 0;
    static constexpr int kJewelsTab = 1;
    static constexpr int kSaleTab = 2;
    static constexpr int kTabCount = 3;

    // The package list, from the top: the sale note, the three packages, a margin.
    static constexpr float kPackageListHeight = 3400.f;
    static constexpr float kSaleNoteHeight = 140.f;
    static constexpr float kPackageHeights[3] = {840.f, 1200.f, 1200.f};
    static constexpr float kListMargin = 20.f;
    // A package that stands alone in a taller view hangs this far below the view's top.
    static constexpr float kLonePackageDrop = 100.f;
    static constexpr float kRowHeight = 220.f;
    static constexpr int kJewelRows = 8;
    static constexpr int kSaleRows = 4;
    // What the lists leave free: the header and tabs above, the bottom bar below (and the banner under it).
    static constexpr float kListTopRoom = 408.f;
    static constexpr float kBottomBarRoom = 160.f;
    static constexpr float kCountdownAboveBar = 100.f;

    static std::shared_ptr<ShopLayer> create();
    ~ShopLayer() override;

    void show(bool open);
    void setMain(int tab);
    static int getJewelNum(int index);
    // A jewel amount as its row shows it: "1,500 jewels".
    static std::string jewelAmountText(int amount);
    void refreshForceGem();
    void resetPackage();
    void resetPosition();
    void setBright(float dt);
    void update(float dt) override;
    void onClick(engine::Widget& sender);

    bool uiBuilt = false;
    std::int32_t brightCount = 0;
    std::int32_t mainTab = kPackagesTab;

protected:
    ShopLayer() = default;

private:
    void initData();
    void initBG();
    void initPackages(engine::Node& page);
    void initJewelRows(engine::Node& page);
    void initSaleRows(engine::Node& page);
    engine::NodePtr makeRow(int row, const std::string& buttonName, const std::string& icon, const std::string& title,
                            const std::string& amount);
    float listHeight() const;
    engine::Node& root() const;
    engine::Node& panel() const;
    engine::ScrollView& list(int tab) const;

    // Where the layout places the sale note and the packages, read once at build: each refresh starts from them.
    float noteY = 0.f;
    float packageY[3] = {};
};
