// The options: switches for music, effects and the chat bar, the player's id, the support mail, the game's pages,
// quitting, and the change of the player's name. The first rename is free; each later one costs kRenamePriceStep jewels
// more than the one before, and is charged only once the server has taken the name.
#pragma once
#include "State/Limits.h"
#include "engine/Scene.h"
#include "engine/TextField.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Widget;
}

class OptionLayer : public engine::Layer, public engine::TextFieldDelegate {
public:
    static constexpr const char* kName = "OptionLayer";
    static constexpr const char* kLayout = "1.Layer/Option/Option.csb";
    // The name field holds at most this many bytes: what is typed or pasted beyond them is cut at a whole character.
    static constexpr std::size_t kNameBytes = 18;

    static std::shared_ptr<OptionLayer> create();
    ~OptionLayer() override;

    // The price of the next rename after `renames` of them.
    static int renamePrice(int renames) { return renames * kRenamePriceStep; }
    // The text cut to at most `bytes`, never inside a character.
    static std::string_view cutWhole(std::string_view text, std::size_t bytes);

    void show(bool open, bool renameOnly);
    void setSound(bool toggle);
    void setEffect(bool toggle);
    void setChat(bool toggle);
    void setChangeName();
    void setRenameOK();
    void setRenameFail();
    void onClick(engine::Widget& sender);
    void onTouch(engine::Widget& sender, bool began);

    void onTextFieldAttach(engine::TextField& field) override;
    void onTextFieldDetach(engine::TextField& field) override;

    std::string pendingName;
    bool renameCancelled = false;
    bool renameOnly = false;

private:
    OptionLayer() = default;
    void initBG();
    engine::Node& root() const;
    engine::TextField& field() const;
    void setSwitchLabel(std::string_view button, bool on);
    void askRename(const std::string& name);
    void refreshRenamePrice();
};
