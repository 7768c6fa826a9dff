/*
 * Builds node trees from small XML layouts and checks that attributes, percentages, styles and
 * includes reach the right nodes, and that a faulty layout is refused with a message telling where
 * the fault is. The fixture makes a fresh temporary folder per test, puts it on the resource
 * search path and starts file names with the folder's name, so tests don't pick up each other's
 * files. A test writes its styles and layouts first, then loads one by resource name and looks
 * nodes up by name and type. Two tests also read the documentation and the real res folder, so
 * they depend on the source tree too.
 */
#include "engine/LayoutLoader.h"

#include "engine/Button.h"
#include "engine/CheckBox.h"
#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/NineSlice.h"
#include "engine/Panel.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Layout files in a folder of their own, found through the resource search path like the game's.
class LayoutLoaderTest : public testing::Test {
protected:
    // Nothing in the fixture takes the folder off the search path again, which is why file names
    // carry the folder's name: a plain "Close.csb" could be looked for in more than one folder.
    void SetUp() override {
        Resources::addSearchPath("res");
        // mkdtemp writes the chosen letters over the six X's in place, so it needs a writable
        // buffer that lives through the call, not a literal.
        std::string pattern = (fs::temp_directory_path() / "layout-test.XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Resources::addSearchPath(folder.string());
        // Only the name is set here; the file exists once a test calls writeSharedStyles. Tests
        // that write no shared styles still expect their layouts to load, so an absent style sheet
        // must not be an error. The call also replaces the "Styles.xml" that some tests set.
        LayoutLoader::setSharedStyles(folder.filename().string() + "-styles.xml");
        // The loader's state is static and outlives a test, so what earlier tests loaded is
        // dropped before this one starts.
        LayoutLoader::clearCache();
    }
    void TearDown() override { fs::remove_all(folder); }

    // A file in the test folder under a name no other test uses.
    std::string write(const std::string& name, const std::string& text) const {
        // In a folder layout-test.AbC123, "Close.csb" becomes "layout-test.AbC123-Close.csb". That
        // is the resource name returned, fit both for load and for the file attribute of an
        // <Include>.
        const std::string resource = folder.filename().string() + "-" + name;
        // Makes the subfolders for a name that holds a slash. For a plain name the parent is the
        // test folder itself, and the call does nothing.
        fs::create_directories((folder / resource).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the loader can ask for it.
        std::ofstream(folder / resource) << text;
        return resource;
    }
    // Writes to the very name SetUp gave to setSharedStyles, and the two must stay the same. Call
    // it before the load that needs the styles.
    void writeSharedStyles(const std::string& text) const {
        std::ofstream(folder / (folder.filename().string() + "-styles.xml")) << text;
    }

    // Tries the root itself before its descendants, so the root can be looked up like the other
    // nodes. A missing name gives null, and the cast of null is null too, so it reports two
    // failures; a node of the wrong type reports only the second. The failures don't end the test,
    // and the caller gets the null.
    template <class T>
    static std::shared_ptr<T> find(const NodePtr& root, std::string_view name) {
        auto node = root->getName() == name ? root : root->findDescendant(name);
        EXPECT_TRUE(node) << name;
        auto typed = std::dynamic_pointer_cast<T>(node);
        EXPECT_TRUE(typed) << name << " is not of the expected kind";
        return typed;
    }

    // Gives the message of the ResourceError, or "(loaded)" when nothing was thrown. That text
    // matches none of the expected messages, so a layout that wrongly loads fails the checks of
    // the caller. Exceptions of other types pass through and fail the test.
    static std::string errorOf(const std::string& resource) {
        try {
            LayoutLoader::load(resource);
        } catch (const ResourceError& error) {
            return error.what();
        }
        return "(loaded)";
    }

    // Set by mkdtemp in SetUp and removed in TearDown; its last component is also the prefix of
    // the resource names.
    fs::path folder;
};

// The pictures, fonts and particle file named here come from res, so the test needs them to exist
// there: a missing picture or font makes the load fail. The checks below find the nodes by name,
// however deep they are nested.
TEST_F(LayoutLoaderTest, EveryElementIsBuiltWithItsAttributes) {
    const std::string path = write("Screen.csb", R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout>
    <Node name="Screen" size="1080 1920">
        <Panel name="Panel_BG" size="1080 1920" backgroundColor="#14122b" backgroundOpacity="200" touchEnabled="true"/>
        <Panel name="Panel" position="0 1920" anchor="0 1" size="1080 1600" image="3.Box/panel.png" insets="40 40 40 40" z="3">
            <Sprite name="Icon" image="4.UI/gold.png" position="100 100" scale="0.5" rotation="30" flipX="true" blend="additive"/>
            <NineSlice name="Box" image="3.Box/card.png" size="300 120" position="200 200" opacity="128" color="#ff8080"/>
            <Label name="Label" text="Hello" font="6.Font/NanumSquareBold.ttf" fontSize="40" textColor="#3df5c1" outline="#1a1238 3" align="center" valign="bottom" size="400 80"/>
            <Text name="Text_Title" text="Title" fontSize="54" position="540 1500" touchEnabled="true"/>
            <Button name="Button_Close" normal="3.Box/button_pink.png" pressed="3.Box/button_violet.png" disabled="3.Box/button_off.png" nineSlice="true" size="240 100" title="OK" titleSize="36" titleColor="#ffffff" titleOutline="#1a1238 2" enabled="false" tag="7">
                <Text name="Text" text="inside"/>
            </Button>
            <CheckBox name="CheckBox_Sound" background="3.Box/field.png" tick="4.UI/Icon/check.png" selected="true"/>
            <ImageView name="Image" image="4.UI/gem.png" visible="false"/>
            <LoadingBar name="Bar" image="3.Box/bar_mint.png" nineSlice="true" size="400 32" percent="40" direction="right"/>
            <TextField name="TextField_Name" placeholder="Name" fontSize="30" maxLength="12" maxLengthUnit="bytes" textColor="#000000" size="500 60"/>
            <ScrollView name="ScrollView" size="1080 800" innerSize="1080 2000" direction="vertical" bounce="true" scrollBar="false">
                <Node name="Row" position="0 100%-220"/>
            </ScrollView>
            <Particle name="Sparks" file="7.Particle/plus.plist" autoRemove="true" position="540 800"/>
        </Panel>
    </Node>
</Layout>
)");
    const NodePtr root = LayoutLoader::load(path);
    EXPECT_EQ(root->getName(), "Screen");
    EXPECT_EQ(root->getContentSize(), Size(1080.f, 1920.f));

    auto ground = find<Panel>(root, "Panel_BG");
    // The colour text is read as pairs of hex digits: 14, 12 and 2b are red, green and blue.
    EXPECT_EQ(ground->getBackgroundColor(), (Color3B{0x14, 0x12, 0x2b}));
    EXPECT_EQ(ground->getBackgroundOpacity(), 200);
    EXPECT_TRUE(ground->isTouchEnabled());

    auto panel = find<Panel>(root, "Panel");
    EXPECT_EQ(panel->getPosition(), Vec2(0.f, 1920.f));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.f, 1.f));
    EXPECT_EQ(panel->getLocalZOrder(), 3);
    EXPECT_EQ(panel->getBackgroundImage(), "3.Box/panel.png");
    // The element has insets but no nineSlice attribute, and its image must still come out as a
    // nine-slice.
    EXPECT_TRUE(panel->isBackgroundImageNineSlice());

    auto icon = find<Sprite>(root, "Icon");
    // A single number in scale counts for both axes, so the vertical scale is checked here.
    EXPECT_FLOAT_EQ(icon->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(icon->getRotation(), 30.f);
    EXPECT_TRUE(icon->isFlippedX());
    EXPECT_EQ(icon->getBlendMode(), BlendMode::Additive);
    EXPECT_EQ(icon->getContentSize(), Size(96.f, 96.f)); // the picture's own

    auto box = find<NineSlice>(root, "Box");
    EXPECT_EQ(box->getContentSize(), Size(300.f, 120.f));
    EXPECT_EQ(box->getOpacity(), 128);
    EXPECT_EQ(box->getColor(), (Color3B{255, 128, 128}));

    auto label = find<Label>(root, "Label");
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFont(), "6.Font/NanumSquareBold.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 40.f);
    // Six hex digits hold no alpha, so a text colour given that way is opaque, with alpha 255.
    EXPECT_EQ(label->getTextColor(), (Color4B{0x3d, 0xf5, 0xc1, 255}));
    // The outline attribute packs two values, the colour and then the width: "#1a1238 3" gives a
    // width of 3.
    EXPECT_EQ(label->getOutlineWidth(), 3);
    EXPECT_EQ(label->getHorizontalAlignment(), HAlign::Center);
    EXPECT_EQ(label->getVerticalAlignment(), VAlign::Bottom);
    EXPECT_EQ(label->getDimensions(), Size(400.f, 80.f));

    auto title = find<Text>(root, "Text_Title");
    EXPECT_EQ(title->getString(), "Title");
    EXPECT_TRUE(title->isTouchEnabled());

    auto button = find<Button>(root, "Button_Close");
    EXPECT_EQ(button->getTexturePressed(), "3.Box/button_violet.png");
    EXPECT_TRUE(button->isNineSliceEnabled());
    // The size comes from the attribute, not from the picture, as the button is a nine-slice.
    EXPECT_EQ(button->getContentSize(), Size(240.f, 100.f));
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleOutlineWidth(), 2);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getTag(), 7);
    // getChildByName looks at direct children only, so this shows that the nested <Text> hangs on
    // the button itself, next to the button's own title.
    EXPECT_TRUE(button->getChildByName<Text>("Text"));

    EXPECT_TRUE(find<CheckBox>(root, "CheckBox_Sound")->isSelected());
    EXPECT_FALSE(find<ImageView>(root, "Image")->isVisible());
    auto bar = find<LoadingBar>(root, "Bar");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), BarDirection::Right);

    auto field = find<TextField>(root, "TextField_Name");
    EXPECT_EQ(field->getPlaceholder(), "Name");
    EXPECT_EQ(field->getMaxLength(), 12u);
    EXPECT_EQ(field->getMaxLengthUnit(), LengthUnit::Bytes);

    auto scroll = find<ScrollView>(root, "ScrollView");
    EXPECT_EQ(scroll->getContentSize(), Size(1080.f, 800.f));
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(1080.f, 2000.f));
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    auto row = scroll->getChildByName("Row"); // in the inner container, placed against its height
    ASSERT_TRUE(row);
    // The row's y is 100%-220. Taken of the inner height of 2000 that is 1780; taken of the
    // visible height of 800 it would be 580.
    EXPECT_EQ(row->getPosition(), Vec2(0.f, 1780.f));

    auto sparks = find<ParticleSystem>(root, "Sparks");
    EXPECT_TRUE(sparks->isAutoRemoveOnFinish());

    // Each load is a tree of its own.
    const NodePtr again = LayoutLoader::load(path);
    // If both loads shared their nodes, this rename would show in the first tree and the lookup
    // below would find nothing.
    again->findDescendant("Text_Title")->setName("Changed");
    EXPECT_TRUE(root->findDescendant("Text_Title"));
}

// With a visible size of 1080 by 1920, Half is 540 by 480 and stands at (540, 1880). Corner stands
// at (540, 480), the full size of Half, and is 54 by 48. Offset is at half of 540 plus 12, so x is
// 282, and y is 0 less 8. A parent's size must therefore be settled before its children are
// placed.
TEST_F(LayoutLoaderTest, PercentagesAreOfTheParentAndTheRootsOfTheVisibleSize) {
    // The expected numbers are worked out from the actual visible size, so the test holds for
    // whatever size the Director reports.
    const Size screen = Director::instance().getVisibleSize();
    const std::string path = write("Percent.csb", R"(<Layout>
    <Node name="Root" size="100% 100%">
        <Panel name="Half" size="50% 25%" position="50% 100%-40">
            <Node name="Corner" position="100% 100%" size="10% 10%"/>
            <Node name="Offset" position="50%+12 0%-8"/>
        </Panel>
    </Node>
</Layout>)");
    const NodePtr root = LayoutLoader::load(path);
    EXPECT_EQ(root->getContentSize(), screen);
    auto half = root->getChildByName("Half");
    EXPECT_EQ(half->getContentSize(), Size(screen.width / 2, screen.height / 4));
    EXPECT_EQ(half->getPosition(), Vec2(screen.width / 2, screen.height - 40.f));
    auto corner = half->getChildByName("Corner");
    EXPECT_EQ(corner->getPosition(), Vec2(screen.width / 2, screen.height / 4));
    EXPECT_EQ(corner->getContentSize(), Size(screen.width / 20, screen.height / 40));
    EXPECT_EQ(half->getChildByName("Offset")->getPosition(), Vec2(screen.width / 4 + 12.f, -8.f));
}

// A value is looked for on the element first, then in its styles from left to right, and each
// style is followed by the one it is based on before the next is tried.
TEST_F(LayoutLoaderTest, StylesGiveWayToTheElementAndTheFirstStyleNamedWins) {
    // Title sets a font and size that Body also sets, and leaves the text colour to Body. This
    // shows both sides of basing one style on another: replacing a value and taking one over.
    writeSharedStyles(R"(<Styles>
    <Style name="Body" font="6.Font/NanumSquareRegular.ttf" fontSize="30" textColor="#ffffff"/>
    <Style name="Title" style="Body" font="6.Font/NanumSquareBold.ttf" fontSize="54" outline="#1a1238 3"/>
    <Style name="Mint" textColor="#3df5c1"/>
</Styles>)");
    // Mint stands here and in the shared sheet with different colours, so the colour tells which
    // one was used. BigMint names a style of this layout and one of the shared sheet in the same
    // list.
    const std::string path = write("Styled.csb", R"(<Layout>
    <Style name="Mint" textColor="#00ff00" align="center"/>
    <Style name="BigMint" style="Mint Title" fontSize="70"/>
    <Node name="Root">
        <Text name="Plain" style="Body"/>
        <Text name="Title" style="Title"/>
        <Text name="Own" style="Title" fontSize="60"/>
        <Text name="Both" style="Mint Title"/>
        <Label name="Label" style="Title"/>
        <Text name="BigMint" style="BigMint"/>
    </Node>
</Layout>)");
    const NodePtr root = LayoutLoader::load(path);
    auto plain = find<Text>(root, "Plain");
    EXPECT_FLOAT_EQ(plain->getFontSize(), 30.f);
    // The outline belongs to Title. Basing Title on Body must not change Body, so a text that uses
    // Body alone has none.
    EXPECT_EQ(plain->getOutlineWidth(), 0);

    auto title = find<Text>(root, "Title"); // its own style, then the one it is based on
    EXPECT_EQ(title->getFont(), "6.Font/NanumSquareBold.ttf");
    EXPECT_FLOAT_EQ(title->getFontSize(), 54.f);
    EXPECT_EQ(title->getTextColor(), Color4B::White);
    EXPECT_EQ(title->getOutlineWidth(), 3);

    // The element's own 60 goes before the 54 of its style.
    EXPECT_FLOAT_EQ(find<Text>(root, "Own")->getFontSize(), 60.f);

    auto both = find<Text>(root, "Both"); // the layout's own "Mint" hides the shared one
    // Title brings white through Body, but Mint is named first, so its green stays. Mint has no
    // font size, so the size falls through to Title's 54.
    EXPECT_EQ(both->getTextColor(), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(both->getHorizontalAlignment(), HAlign::Center);
    EXPECT_FLOAT_EQ(both->getFontSize(), 54.f);

    // Title is used on <Text> elsewhere and serves a <Label> as well, since both elements know its
    // attributes.
    EXPECT_EQ(find<Label>(root, "Label")->getOutlineWidth(), 3);

    auto bigMint = find<Text>(root, "BigMint"); // a style of the layout built on another of its own
    // The size of 70 is BigMint's own, the green comes from Mint and the outline from Title, so
    // three styles take part in one node.
    EXPECT_FLOAT_EQ(bigMint->getFontSize(), 70.f);
    EXPECT_EQ(bigMint->getTextColor(), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(bigMint->getOutlineWidth(), 3);
}

// Outer includes Header and Close, and Header includes Close as well, so Close is built twice,
// with different overrides. What an <Include> sets goes over the root node of the file it names;
// children written inside it are added to those the root already has.
TEST_F(LayoutLoaderTest, AnIncludedLayoutIsRenamedOverriddenAndGivenMoreChildren) {
    // The style Round is declared only in this file. The button must find it even when the load
    // starts from a layout that doesn't know it.
    const std::string close = write("Close.csb", R"(<Layout>
    <Style name="Round" normal="3.Box/button_pink.png"/>
    <Button name="Button_Close" style="Round" size="100 100" position="10 10">
        <Sprite name="icon" image="4.UI/Icon/close.png"/>
    </Button>
</Layout>)");
    // This <Include> gives a position but no name, so the button keeps the name Button_Close and
    // only its place changes.
    const std::string header = write("Header.csb", R"(<Layout>
    <Node name="Header" size="100% 120">
        <Include file=")" + close + R"(" position="100%-60 60"/>
    </Node>
</Layout>)");
    const std::string path = write("Outer.csb", R"(<Layout>
    <Node name="Root" size="800 600">
        <Include file=")" + header + R"(" name="Node_Header" position="0 100%-120"/>
        <Include file=")" + close + R"(" name="Button_Other" size="50 50" enabled="false" z="5">
            <Text name="Text" text="x"/>
        </Include>
    </Node>
</Layout>)");
    const NodePtr root = LayoutLoader::load(path);

    auto header_ = root->getChildByName("Node_Header");
    ASSERT_TRUE(header_);
    // The y of 100%-120 is taken of the Root's height: 600 less 120 is 480.
    EXPECT_EQ(header_->getPosition(), Vec2(0.f, 480.f));
    EXPECT_EQ(header_->getContentSize(), Size(800.f, 120.f)); // percentages of where it is placed
    auto inner = find<Button>(header_, "Button_Close");
    // The x of 100%-60 is taken of the header's width, which is itself 100% of the Root's 800: 800
    // less 60 is 740. The header's size has to be resolved before the button inside it is placed.
    EXPECT_EQ(inner->getPosition(), Vec2(740.f, 60.f));
    EXPECT_EQ(inner->getTextureNormal(), "3.Box/button_pink.png");

    auto other = find<Button>(root, "Button_Other");
    EXPECT_EQ(other->getContentSize(), Size(50.f, 50.f));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 10.f)); // what the include leaves alone stays
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(other->getLocalZOrder(), 5);
    // The icon comes from Close and the Text from the <Include>, and both must be there: added
    // children don't replace the existing ones.
    EXPECT_TRUE(other->getChildByName("icon"));
    EXPECT_TRUE(other->getChildByName<Text>("Text"));
}

// The document is what layout writers copy from, so its example must build, with the game's shared styles.
TEST_F(LayoutLoaderTest, TheDocumentedExampleBuildsWithTheSharedStyles) {
    // If the document can't be opened, the text is empty and the assertion on the opening fence
    // stops the test.
    std::ifstream stream(std::string(GLOPTRIX_SOURCE_DIR) + "/docs/layouts.md");
    const std::string document((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Takes the first xml block of the document, so the complete example has to stay ahead of
    // other xml snippets.
    const std::size_t start = document.find("```xml\n");
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its newline is 7 characters long. The search starts behind it, as
    // otherwise it would find the opening fence again, and the same 7 is taken off the length so
    // that only the text between the fences is left.
    const std::size_t end = document.find("```", start + 7);
    const std::string example = document.substr(start + 7, end - start - 7);

    // Replaces the test's own style sheet that SetUp named. It must come before the load, since
    // the example uses styles of the game's sheet.
    LayoutLoader::setSharedStyles("Styles.xml");
    const NodePtr root = LayoutLoader::load(write("Example.csb", example));
    EXPECT_EQ(root->getName(), "OptionLayer");
    auto ok = find<Button>(root, "Button_Ok");
    EXPECT_EQ(ok->getTextureNormal(), "3.Box/button_mint.png");
    EXPECT_EQ(ok->getTextureDisabled(), "3.Box/button_off.png");
    auto title = find<Text>(root, "Text_Title");
    EXPECT_EQ(title->getFont(), "6.Font/NanumSquareBold.ttf");
    EXPECT_EQ(title->getHorizontalAlignment(), HAlign::Center);
    auto backdrop = find<Panel>(root, "Panel_BG");
    EXPECT_TRUE(backdrop->isTouchEnabled());
    EXPECT_EQ(backdrop->getContentSize(), Director::instance().getVisibleSize());
    EXPECT_FLOAT_EQ(find<Text>(root, "Text_Sound")->getFontSize(), 40.f); // a style of its own, built on a shared one
}

// A layout of the game that does not build fails only when its screen opens, so every one is built here.
TEST_F(LayoutLoaderTest, EveryLayoutOfTheGameBuilds) {
    LayoutLoader::setSharedStyles("Styles.xml");
    const fs::path resources = fs::path(GLOPTRIX_SOURCE_DIR) / "res";
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".csb")
            continue;
        ++layouts;
        // Layouts are named relative to res, with forward slashes on each platform, the form that
        // load and <Include> take.
        const std::string name = fs::relative(entry.path(), resources).generic_string();
        try {
            LayoutLoader::load(name);
        } catch (const ResourceError& error) {
            // The failure is recorded and the loop goes on, so one run lists all the layouts that
            // raise a ResourceError, not just the first.
            ADD_FAILURE() << error.what();
        }
    }
    // Without this, a folder in which no layout is found would let the test pass with nothing
    // checked.
    EXPECT_GT(layouts, 0);
}

// Each case is written to a file of its own and loaded. The message has to hold the file's name
// and the expected fragment, which gives the line for most cases. The line breaks in the texts are
// what the line numbers count, so moving one changes the expected number.
TEST_F(LayoutLoaderTest, AFaultyLayoutFailsNamingItsFileAndLine) {
    writeSharedStyles(R"(<Styles>
    <Style name="Big" fontSize="80"/>
</Styles>)");
    const std::string broken = write("Broken.csb", "<Layout>\n<Node name=\"A\">\n<Sprite image=\"3.Box/none.png\"/>\n"
                                                   "</Node>\n</Layout>");
    // The file has to name itself before write has returned its name, so the name is put together
    // here by the same rule as in write.
    const std::string loop =
        write("Loop.csb", "<Layout>\n<Node>\n<Include file=\"" + (folder.filename().string() + "-Loop.csb") +
                              "\"/>\n</Node>\n</Layout>");
    // Its root is an <Include>, which is refused once this file is itself included. The refusal
    // comes before the fault in the broken file it points to: the expected message speaks of the
    // root and not of the picture.
    const std::string forward = write("Forward.csb", "<Layout>\n<Include file=\"" + broken + "\"/>\n</Layout>");
    // The name serves both as the trace and as part of the file name, so it must be unique and
    // free of slashes. The last field is a fragment of the message, not the whole of it.
    const struct {
        const char* name;
        std::string text;
        std::string said;
    } cases[] = {
        {"malformed", "<Layout>\n<Node name=\"A\">\n<Node/>\n</Nod>\n</Layout>", "line 4: Start-end tags mismatch"},
        {"unknown element", "<Layout>\n<Node>\n  <Widget/>\n</Node>\n</Layout>",
         "line 3: <Widget> is not a layout element"},
        {"unknown attribute", "<Layout>\n<Node>\n<Text txet=\"a\"/>\n</Node>\n</Layout>",
         "line 3: <Text> has no attribute \"txet\""},
        {"attribute of another kind", "<Layout>\n<Sprite image=\"4.UI/gold.png\" size=\"10 10\"/>\n</Layout>",
         "line 2: <Sprite> has no attribute \"size\""},
        {"missing picture", "<Layout>\n<Node>\n\n<ImageView image=\"4.UI/none.png\"/>\n</Node>\n</Layout>",
         "line 4: image=\"4.UI/none.png\": no such picture"},
        {"missing font", "<Layout>\n<Text font=\"6.Font/None.ttf\"/>\n</Layout>", "line 2: font=\"6.Font/None.ttf\""},
        {"missing include", "<Layout>\n<Node>\n<Include file=\"0.Node/None.csb\"/>\n</Node>\n</Layout>",
         "line 3: file=\"0.Node/None.csb\": no such layout"},
        {"fault inside an include", "<Layout>\n<Node>\n<Include file=\"" + broken + "\"/>\n</Node>\n</Layout>",
         "line 3: " + broken + ": line 3: image=\"3.Box/none.png\""},
        {"include of itself", "<Layout>\n<Include file=\"" + loop + "\"/>\n</Layout>", "includes itself"},
        {"include of an include", "<Layout>\n<Include file=\"" + forward + "\" name=\"X\"/>\n</Layout>",
         forward + ": line 2: the root of an included layout cannot be an <Include>"},
        {"bad number", "<Layout>\n<Node position=\"10 ten\"/>\n</Layout>", "line 2: position=\"10 ten\""},
        {"bad flag", "<Layout>\n<Node visible=\"yes\"/>\n</Layout>", "neither true nor false"},
        {"bad colour", "<Layout>\n<Node color=\"red\"/>\n</Layout>", "not a colour"},
        {"bad choice", "<Layout>\n<Text align=\"middle\"/>\n</Layout>", "\"left\", \"center\", \"right\""},
        {"opacity out of range", "<Layout>\n<Node opacity=\"300\"/>\n</Layout>", "0 to 255"},
        {"unknown style", "<Layout>\n<Text style=\"Huge\"/>\n</Layout>", "line 2: there is no style \"Huge\""},
        {"styles in a circle",
         "<Layout>\n<Style name=\"A\" style=\"B\"/>\n<Style name=\"B\" style=\"A\"/>\n<Text style=\"A\"/>\n</Layout>",
         "styles that name each other in a circle"},
        {"style of another kind", "<Layout>\n<Sprite image=\"4.UI/gold.png\" style=\"Big\"/>\n</Layout>",
         "-styles.xml: line 2: <Sprite> has no attribute \"fontSize\" (given by a style)"},
        {"two roots", "<Layout>\n<Node/>\n<Node/>\n</Layout>", "line 3: a layout holds one root node"},
        {"no root", "<Layout>\n</Layout>", "holds no node"},
        {"another top element", "<Node/>", "<Layout> was expected"},
        {"style out of place", "<Layout>\n<Node>\n<Style name=\"S\"/>\n</Node>\n</Layout>", "line 3: <Style> belongs"},
        {"sprite without picture", "<Layout>\n<Sprite/>\n</Layout>", "line 2: <Sprite> needs an image"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        const std::string resource = write(std::string("Fault-") + fault.name + ".csb", fault.text);
        const std::string said = errorOf(resource);
        // For a fault inside an include, this is the file that was loaded; the included file's
        // name is part of the case's own fragment.
        EXPECT_THAT(said, HasSubstr(resource + ": ")) << said;
        EXPECT_THAT(said, HasSubstr(fault.said)) << said;
    }
    // With no file there is no line to tell, but the message must still name the layout that was
    // asked for.
    EXPECT_THAT(errorOf("1.Layer/None/None.csb"), HasSubstr("1.Layer/None/None.csb"));
}

} // namespace
} // namespace engine
