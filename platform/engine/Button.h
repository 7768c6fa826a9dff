// A push button: a normal, a pressed and a disabled picture (stretched or nine-slice) and an optional title. While
// pressed it shows its pressed picture, or without one its normal picture darkened and a little smaller; while
// disabled its disabled picture, or without one the normal picture greyed. It takes its normal picture's size
// until a size is set; the title is centred and wraps, then shrinks, to stay inside. The anchor starts at the centre.
#pragma once

#include "engine/Label.h"
#include "engine/Widget.h"
#include "engine/detail/WidgetPicture.h"

#include <string>

namespace engine {

class Button : public Widget {
public:
    static std::shared_ptr<Button> create();
    // Pictures by resource path; empty ones are left out. A missing file fails with its name.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                          const std::string& disabled = {});
    Button();

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);
    const std::string& getTextureNormal() const { return normal.path(); }
    const std::string& getTexturePressed() const { return pressed.path(); }
    const std::string& getTextureDisabled() const { return disabled.path(); }

    // Cuts every picture in nine (in thirds unless insets are given).
    void setNineSliceEnabled(bool on);
    bool isNineSliceEnabled() const { return normal.isNineSlice(); }
    void setCapInsets(Insets insets);

    void setTitleText(const std::string& text) { title->setString(text); }
    const std::string& getTitleText() const { return title->getString(); }
    void setTitleFont(const std::string& path) { title->setFont(path); }
    const std::string& getTitleFont() const { return title->getFont(); }
    void setTitleFontSize(float size) { title->setFontSize(size); }
    float getTitleFontSize() const { return title->getFontSize(); }
    void setTitleColor(Color3B color) { title->setTextColor(Color4B(color)); }
    Color3B getTitleColor() const { return title->getTextColor().rgb(); }
    void enableTitleOutline(Color4B color, int width) { title->enableOutline(color, width); }
    void disableTitleOutline() { title->disableOutline(); }
    int getTitleOutlineWidth() const { return title->getOutlineWidth(); }
    Color4B getTitleOutlineColor() const { return title->getOutlineColor(); }

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

    // How the pressed and disabled looks are made when their pictures are missing.
    static constexpr float kPressedScale = 0.95f;
    static constexpr Color3B kPressedTint{200, 200, 200};
    static constexpr Color3B kDisabledTint{140, 140, 140};

protected:
    Button(const Button& other);
    NodePtr cloneSelf() const override;

private:
    void fitTitle();

    detail::WidgetPicture normal, pressed, disabled;
    LabelPtr title;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace engine
