// The player's gift box: a popup listing the gifts that wait in the box, one take button a row and one for all, and
// a coupon panel for a typed code. Rows are drawn from DataManager::giftList; a gift taken leaves the list at once,
// so it is paid once even before the box is read again.
#pragma once
#include "engine/Scene.h"
#include "engine/TextField.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Widget;
}

class GiftLayer : public engine::Layer, public engine::TextFieldDelegate {
public:
    static constexpr const char* kName = "GiftLayer";
    static constexpr const char* kLayout = "1.Layer/Gift/Gift.csb";
    static constexpr float kRowPitch = 180.f;
    static constexpr float kMinInnerHeight = 760.f;
    static constexpr float kInnerWidth = 810.f;
    // The coupon field holds at most this many bytes: what is typed or pasted beyond them is cut at a whole
    // character.
    static constexpr std::size_t kCodeBytes = 20;

    static std::shared_ptr<GiftLayer> create();
    ~GiftLayer() override;

    // The inner height of a list of n gifts.
    static float innerHeight(int n);
    // The code looked up for a typed one: a code that begins with "4" loses its last four characters.
    static std::string couponCode(std::string_view typed);

    void showGiftbox(bool show);
    void setGiftButton(bool enable);
    void resetGiftboxCode();
    void setGetGift(int index);
    void showGiftboxCode(bool show);
    void setGiftboxCode();
    void showGiftboxCodeKeyboard();
    void onClick(engine::Widget& sender);

    bool onTextFieldInsert(engine::TextField& field, const std::string& text) override;
    bool onTextFieldDeleteBackward(engine::TextField& field, const std::string& character) override;

private:
    GiftLayer() = default;
    void initBG();
    engine::Node& root() const;
    engine::TextField& field() const;
    void addRow(int i, float y);
};
