// The gold-coin collection: a tall board of the 150 coins of the player levels, those reached lit and the others
// dark, with an enlarged view of a lit coin. It lies above every other screen while it is open; its coins are made
// once and only recoloured at each opening, so the lit set always follows the current level.
#pragma once

#include "engine/Scene.h"

#include <memory>

namespace engine {
class Widget;
}

class GoldLayer : public engine::Layer {
public:
    static constexpr const char* kName = "GoldLayer";
    static constexpr int kCoinCount = 150;

    static std::shared_ptr<GoldLayer> create();

    void show(bool open, bool centerAd);
    void showBig(bool open, int coin);
    void onClick(engine::Widget& sender);
    // Whether the board is built and open.
    bool isShowing() const;

    bool uiBuilt = false;
    bool centerAdMode = false;

private:
    void initData();
    void initBG();
    void addCoins(engine::Node& board);
};
