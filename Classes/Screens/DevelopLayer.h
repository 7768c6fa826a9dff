// The research screen: the lasting upgrades of the board, the bottles and the Zorbies, bought with gold or jewels.
// Two tabs of two lists each; every row shows its level, what the next level gives, and a price button that is
// enabled exactly while the row can be bought, the same check that the purchase asks. It also drives the main
// scene's popup for opening a bottle.
#pragma once

#include "Screens/ScreenKit.h"
#include "engine/Scene.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Button;
class Node;
class Widget;
} // namespace engine

class DevelopLayer : public engine::Layer {
public:
    static constexpr const char* kName = "DevelopLayer";
    static constexpr const char* kBottleOpenPopup = "Node_BottleOpen";

    static std::shared_ptr<DevelopLayer> create();

    void show(bool open);
    void refreshGoldGem();
    void setText(int main, int sub, int row);
    void addSuccessList();
    void addAutoList();
    void showOpenBottle(bool show, int bottle);
    void setOpenBottle();
    // Shows the coin of the player's level on the screen's gold counter and gold price buttons.
    void changeGoldImage();
    void initData();
    void initBG();
    void onClick(engine::Widget& sender);

    bool uiBuilt = false;
    int mainTab = 0;
    std::array<int, 2> subTab{0, 1};
    int openBottleNum = 2;

private:
    void setMain(int main);
    void setSub(int sub);
    void refreshAlram(const std::array<bool, 2>& mainFlags, const std::array<std::array<bool, 2>, 2>& subFlags);
    void resetBottleMenu();
    void setClick(int main, int sub, int row);
    void addObjectList(int sub);
    engine::Node& addRow(int main, int sub, int row);
    void buildBottleRow(engine::Node& row, int index);
    void buildObjectRow(engine::Node& row, int sub, int grade);
    void showNotes(int main, int sub, int row, engine::Node& right);
    void afterPurchase(int main, int sub, int row);

    // Whether a row can be bought now: the test of its price button and of its purchase.
    bool canBuy(int main, int sub, int row) const;
    static int rowLevel(int main, int sub, int row);
    static bool paidInGold(int main, int sub, int row);

    engine::Node& root() const;
    engine::Node& list(int main, int sub) const;
    engine::Node& row(int main, int sub, int index) const;
    engine::Button& priceButton(int main, int sub, int index) const;

    screens::RowMaker rows{"0.Node/ListDevelop/ListDevelop.csb"};
};
