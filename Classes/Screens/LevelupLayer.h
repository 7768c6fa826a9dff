// The popup that celebrates a new player level: the level reached, the coin it adds to the coin collection, and a
// button that opens that collection above it. Closing it lets a waiting tutorial talk start and starts the fever.
// Opening it again while it is open pops it in anew for the current level.
#pragma once
#include "engine/Scene.h"

#include <memory>

namespace engine {
class Widget;
}

class LevelupLayer : public engine::Layer {
public:
    static constexpr const char* kName = "LevelupLayer";
    static constexpr const char* kLayout = "1.Layer/Levelup/Levelup.csb";
    // Whether the pointing hand still shows on the collection button.
    static constexpr const char* kHandSetting = "SHOW_LEVELUP_HAND";

    static std::shared_ptr<LevelupLayer> create();

    void show(bool open);
    void onClick(engine::Widget& sender);

    bool uiBuilt = false;

private:
    LevelupLayer() = default;
    void initBG();
    void build();
    engine::Node& root() const;
};
