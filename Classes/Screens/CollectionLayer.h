// The collection album of the 28 grades, opened from the first bottom tab. Entries open strictly in order, each once
// the board has shown an object of its grade; the first four are free and the others cost force. Opening one lets
// the board open that grade's row, gives experience, counts a mission, may move the tutorial on, and at a few fixed
// entries asks the player to rate the game. The layout is built on the first show.
#pragma once
#include "engine/Scene.h"

#include <memory>

namespace engine {
class Widget;
}

class CollectionLayer : public engine::Layer {
public:
    static constexpr const char* kName = "CollectionLayer";
    static constexpr const char* kLayout = "1.Layer/Collection/Collection.csb";
    static constexpr const char* kEntryLayout = "0.Node/ListCollection/ListCollection.csb";
    // The stage the rating prompt has reached; kReviewDone once the player went to the store page.
    static constexpr const char* kReviewSetting = "SAVE_REVIEW";
    static constexpr int kReviewDone = 3;

    static std::shared_ptr<CollectionLayer> create();

    void show(bool open);
    void onClick(engine::Widget& sender);

    // The stage to store and prompt for when entry n opens with the stored stage, or -1 for no prompt.
    static int reviewStageFor(int entry, int stored);

    bool uiBuilt = false;

private:
    CollectionLayer() = default;
    void initBG();
    void setOpen(bool open, int n, bool pay);
    void showOpenButton();
    void refreshForce();
    void showBig(bool visible, int n = 0);
    void pointAtNextEntry(engine::Node& hand) const;
    void checkExp();
    void openEntry(int n);
    void showExpLabel(engine::Node& at, int amount);
    void askForReview(int n);
    engine::Node& root() const;
    engine::Node& entry(int n) const;
};
