/*
 * Builds the widget kinds of a layout: each create function makes a widget with its defaults, then
 * calls a setter for each attribute that is present. Helpers hold what several kinds share, and
 * applyWidgetAttributes sets the touch and enabled flags after the pictures and texts are in
 * place. A scroll view is built in stages, since its inner size and its children go through hooks
 * of their own instead of through createScrollView. Bad values are reported through the context's
 * attribute reader.
 */
#include "engine/Button.h"
#include "engine/CheckBox.h"
#include "engine/ImageView.h"
#include "engine/LoadingBar.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "engine/detail/LayoutElements.h"

namespace engine::detail {
namespace {

// An absent flag leaves the widget's own starting state alone, which may differ from kind to kind.
void applyWidgetAttributes(ElementContext& context, Widget& widget) {
    if (auto on = context.attributes.flag("touchEnabled"))
        widget.setTouchEnabled(*on);
    if (auto on = context.attributes.flag("enabled"))
        widget.setEnabled(*on);
}

// "nineSlice" cuts the picture in thirds; "insets" cuts it at those borders and implies it.
template <class T>
void applyNineSlice(ElementContext& context, T& widget) {
    const auto nineSlice = context.attributes.flag("nineSlice");
    const auto insets = context.fourNumbers("insets");
    // Comparing the optional with false holds only for a flag that was written as false; an absent
    // flag is not equal to it, so insets alone do not conflict.
    if (insets && nineSlice == false)
        context.attributes.failAttribute("insets", "insets cut a picture in nine, which nineSlice=\"false\" forbids");
    if (nineSlice || insets)
        widget.setNineSliceEnabled(true);
    if (insets)
        widget.setCapInsets({(*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]});
}

std::string pictureOrEmpty(ElementContext& context, std::string_view name) {
    return context.picture(name).value_or(std::string());
}

// Used for scroll views too, which are passed here as the Panel they derive from, so both kinds
// read the same background attributes.
void applyPanelAttributes(ElementContext& context, Panel& panel) {
    AttributeReader& a = context.attributes;
    if (auto color = a.color("backgroundColor")) {
        // Colour and alpha have separate setters, and rgb() would drop an alpha given here, so it
        // is refused rather than ignored.
        if (color->a != 255)
            a.failAttribute("backgroundColor", "give the ground's alpha as backgroundOpacity");
        panel.setBackgroundColor(color->rgb());
    }
    if (auto opacity = a.integer("backgroundOpacity")) {
        // Tested before the cast to eight bits, where 300 would become 44.
        if (*opacity < 0 || *opacity > 255)
            a.failAttribute("backgroundOpacity", "must be from 0 to 255");
        panel.setBackgroundOpacity(static_cast<std::uint8_t>(*opacity));
    }
    if (auto image = context.picture("image"))
        panel.setBackgroundImage(*image);
    const auto nineSlice = a.flag("nineSlice");
    const auto insets = context.fourNumbers("insets");
    if (insets && nineSlice == false)
        a.failAttribute("insets", "insets cut a picture in nine, which nineSlice=\"false\" forbids");
    if (nineSlice || insets)
        panel.setBackgroundImageNineSlice(true);
    if (insets)
        panel.setBackgroundImageInsets({(*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]});
    applyWidgetAttributes(context, panel);
}

} // namespace

NodePtr createButton(ElementContext& context) {
    auto button = Button::create();
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated: a bad "normal" picture is thus reported ahead of the other two. An absent picture
    // is passed as an empty path, since loadTextures takes all three at once.
    const std::string normal = pictureOrEmpty(context, "normal");
    button->loadTextures(normal, pictureOrEmpty(context, "pressed"), pictureOrEmpty(context, "disabled"));
    applyNineSlice(context, *button);
    AttributeReader& a = context.attributes;
    if (auto title = a.text("title"))
        button->setTitleText(*title);
    if (auto font = context.font("titleFont"))
        button->setTitleFont(*font);
    if (auto size = a.number("titleSize")) {
        if (*size <= 0.f)
            a.failAttribute("titleSize", "must be more than 0");
        button->setTitleFontSize(*size);
    }
    if (auto color = a.color("titleColor"))
        button->setTitleColor(color->rgb());
    if (auto outline = outlineOf(context, "titleOutline")) {
        // Width 0 takes the title's outline away; negative widths were already refused by
        // outlineOf.
        if (outline->second == 0)
            button->disableTitleOutline();
        else
            button->enableTitleOutline(outline->first, outline->second);
    }
    applyWidgetAttributes(context, *button);
    return button;
}

NodePtr createCheckBox(ElementContext& context) {
    auto box = CheckBox::create();
    // Each picture has its own loader, so one that is not given is skipped, with no empty path
    // passed as for a button.
    if (auto path = context.picture("background"))
        box->loadTextureBackground(*path);
    if (auto path = context.picture("tick"))
        box->loadTextureTick(*path);
    if (auto path = context.picture("backgroundDisabled"))
        box->loadTextureBackgroundDisabled(*path);
    if (auto path = context.picture("tickDisabled"))
        box->loadTextureTickDisabled(*path);
    if (auto on = context.attributes.flag("selected"))
        box->setSelected(*on);
    applyWidgetAttributes(context, *box);
    return box;
}

NodePtr createImageView(ElementContext& context) {
    auto image = ImageView::create();
    if (auto path = context.picture("image"))
        image->loadTexture(*path);
    applyNineSlice(context, *image);
    applyWidgetAttributes(context, *image);
    return image;
}

NodePtr createText(ElementContext& context) {
    auto text = Text::create();
    applyTextAttributes(context, *text);
    applyWidgetAttributes(context, *text);
    return text;
}

NodePtr createLoadingBar(ElementContext& context) {
    auto bar = LoadingBar::create();
    if (auto path = context.picture("image"))
        bar->loadTexture(*path);
    applyNineSlice(context, *bar);
    if (auto percent = context.attributes.number("percent"))
        bar->setPercent(*percent);
    // Position 1 in the list is "right"; anything else that choice can return here is "left". With
    // no attribute the bar keeps its default direction.
    if (auto direction = context.attributes.choice("direction", {"left", "right"}))
        bar->setDirection(*direction == 1 ? BarDirection::Right : BarDirection::Left);
    applyWidgetAttributes(context, *bar);
    return bar;
}

NodePtr createPanel(ElementContext& context) {
    auto panel = Panel::create();
    applyPanelAttributes(context, *panel);
    return panel;
}

NodePtr createScrollView(ElementContext& context) {
    auto view = ScrollView::create();
    applyPanelAttributes(context, *view);
    AttributeReader& a = context.attributes;
    // The position in the list is cast to ScrollDirection, so the three words must stay in the
    // enumerators' order.
    if (auto direction = a.choice("direction", {"vertical", "horizontal", "both"}))
        view->setDirection(static_cast<ScrollDirection>(*direction));
    if (auto on = a.flag("bounce"))
        view->setBounceEnabled(*on);
    if (auto on = a.flag("inertia"))
        view->setInertiaScrollEnabled(*on);
    if (auto on = a.flag("scrollBar"))
        view->setScrollBarEnabled(*on);
    return view;
}

// The inner size is set once the view has its own, which would otherwise reset it.
void finishScrollView(ElementContext& context, Node& node) {
    // The cast is unchecked. It holds because the kind table names this hook only in the row whose
    // nodes come from createScrollView; the same goes for the two functions below.
    auto& view = static_cast<ScrollView&>(node);
    // Percentages are of the context's parentSize, not of the view: with a parentSize of 800 by
    // 600, "100% 1200" gives an inner area of 800 by 1200 however narrow the view is.
    if (auto inner = context.size("innerSize"))
        view.setInnerContainerSize(*inner);
}

// The area that children's percentages are measured against, so a child at "50%" sits halfway
// along the scrolled content and not along the visible window.
Size scrollViewInnerArea(const Node& node) {
    return static_cast<const ScrollView&>(node).getInnerContainerSize();
}

void scrollViewAdopt(Node& parent, const NodePtr& child) {
    // Hands over the z-order the child already has, so that adding it does not replace a value set
    // earlier.
    static_cast<ScrollView&>(parent).addChild(child, child->getLocalZOrder());
}

NodePtr createTextField(ElementContext& context) {
    auto field = TextField::create();
    AttributeReader& a = context.attributes;
    if (auto font = context.font("font"))
        field->setFont(*font);
    if (auto size = a.number("fontSize")) {
        if (*size <= 0.f)
            a.failAttribute("fontSize", "must be more than 0");
        field->setFontSize(*size);
    }
    if (auto text = a.text("placeholder"))
        field->setPlaceholder(*text);
    if (auto text = a.text("text"))
        field->setText(*text);
    if (auto color = a.color("textColor"))
        field->setTextColor(*color);
    if (auto color = a.color("placeholderColor"))
        field->setPlaceholderColor(*color);
    const auto align = a.choice("align", {"left", "center", "right"});
    const auto valign = a.choice("valign", {"top", "center", "bottom"});
    // The field sets both alignments in one call, so the one not given is read back and passed
    // unchanged.
    if (align || valign)
        field->setAlignment(align ? static_cast<HAlign>(*align) : field->getHorizontalAlignment(),
                            valign ? static_cast<VAlign>(*valign) : field->getVerticalAlignment());
    // Read before the length so that a unit without a length can be reported below. An absent unit
    // is not equal to 1 and therefore counts characters.
    const auto unit = a.choice("maxLengthUnit", {"characters", "bytes"});
    if (auto length = a.integer("maxLength")) {
        // A negative value has to stop here: cast to the unsigned std::size_t, -1 would become the
        // largest length there is. Zero is let through.
        if (*length < 0)
            a.failAttribute("maxLength", "must not be negative");
        field->setMaxLength(static_cast<std::size_t>(*length), unit == 1 ? LengthUnit::Bytes : LengthUnit::Characters);
    } else if (unit) {
        a.failAttribute("maxLengthUnit", "applies only with a maxLength");
    }
    if (auto width = a.number("maxLineWidth"))
        field->setMaxLineWidth(*width);
    if (auto on = a.flag("cursor"))
        field->setCursorEnabled(*on);
    if (auto character = a.text("cursorChar"))
        field->setCursorChar(*character);
    applyWidgetAttributes(context, *field);
    return field;
}

} // namespace engine::detail
