// The artifact screen: up to fifty slots bought with force one after the other, each holding a random artifact of
// a kind not yet owned, upgraded a grade at a time to grade 5. It sums every artifact's effect into the game
// state's artifact effects, and carries the entry to rebirth. One purchase runs at a time, and none past fifty.
#pragma once

#include "Screens/ScreenKit.h"
#include "engine/Color.h"
#include "engine/Scene.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Node;
class Random;
class Widget;
} // namespace engine

class ArtifactLayer : public engine::Layer {
public:
    static constexpr const char* kName = "ArtifactLayer";
    static constexpr const char* kRebirthPopup = "Node_RebirthPopup";
    static constexpr const char* kOrderSetting = "SAVE_ORDER_RANK";

    static std::shared_ptr<ArtifactLayer> create();

    void show(bool open);
    void setArtifactEffect();

    static int getArtifactType(int kind);
    static float getArtifactEffectNum(int kind, int grade);
    static engine::Color3B getArtfiactTextColor(int grade);
    static std::string getArtifactDetail(int kind, int grade);

    // The draws of a purchase, given the slots bought before it: a kind not owned yet from the range that so many
    // slots open, and a grade from 1 (most often) to 5 (rarely).
    static int kindBound(int slotsBought);
    static int drawKind(engine::Random& random, int slotsBought, const std::array<bool, 50>& owned);
    static int drawGrade(engine::Random& random);
    // Whether a rebirth would pay now: the eighth row has been entered.
    static bool rebirthAllowed();

    bool uiBuilt = false;
    int newArtifact = -1;
    int selectedSlot = -1;

private:
    void initData();
    void initBG();
    void addArtifactSlot(int slot, bool relay);
    void setArtifact(int slot, int position);
    void setOrderRank(bool toggle);
    void refreshForce();
    void refreshButtonOpen();
    void refreshButtonRebirth();
    void showArtifactDetail(bool show, int slot, bool effect);
    bool canBuy() const;
    bool canUpgrade(int slot) const;
    void setBuy();
    void setBuyEffect();
    void setBuyOK();
    void setUpgrade(int slot);
    void tapRebirth(engine::Widget& button);
    void initRebirthPopup();
    void showRebirthPopup(bool show);
    void onClick(engine::Widget& sender);

    engine::Node& root() const;
    engine::Node& grid() const;
    engine::Node& slotNode(int slot) const;
    float innerHeight() const;
    void placeSlot(engine::Node& node, int position) const;

    // Set from a purchase until its reveal has redrawn the grid, so that a second tap waits for the first.
    bool buying = false;

    screens::RowMaker slotNodes{"0.Node/ListArtifact/ListArtifact.csb"};
};
