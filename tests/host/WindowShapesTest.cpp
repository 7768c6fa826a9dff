// The real gloptrix program in its window on a virtual display, resized to other shapes as a desktop lets a player do,
// and clicked through xdotool: the board stays whole at its own proportions between plain bands, and a click lands on
// what shows under the pointer, also the click that brings the window to the front.
#include "scenes/DriveFixture.h"

#include "engine/Geometry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The window opens at 9:16, which the width fit fills: 1080 x 1920 design units.
constexpr int kLaunchWidth = 540;
constexpr int kLaunchHeight = 960;
constexpr float kDesignWidth = 1080.f;
constexpr float kDesignHeight = 1920.f;
// Long enough for the game to sign in, load the record and show the board.
constexpr auto kBoardShows = 5s;
// Long enough after a resize for the window to have drawn in its new shape.
constexpr auto kFramesAfterResize = 1s;

std::optional<std::string> output(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    return ::pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

// A picture of the window as the display shows it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    const Colour& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    // The mean colour of a rectangle of pixels.
    Colour mean(double x0, double y0, double x1, double y1) const {
        Colour sum;
        int count = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const Colour& c = at(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++count;
            }
        return count ? Colour{sum.r / count, sum.g / count, sum.b / count} : Colour{};
    }
};

// Where the 1080 x 1920 design shows in a window of that size when it stands whole, unstretched and centred.
struct DesignArea {
    double scale, x0, y0;

    DesignArea(int width, int height)
        : scale(std::min(width / kDesignWidth, height / kDesignHeight)), x0((width - kDesignWidth * scale) / 2),
          y0((height - kDesignHeight * scale) / 2) {}

    double x1() const { return x0 + kDesignWidth * scale; }
    double y1() const { return y0 + kDesignHeight * scale; }
    // A point in design units (origin bottom left) as a window point (origin top left).
    std::pair<int, int> windowPoint(float x, float y) const {
        return {static_cast<int>(x0 + x * scale), static_cast<int>(y0 + (kDesignHeight - y) * scale)};
    }
};

// How far the design area of `after` differs from the whole of `before`: the mean difference, in levels of 255, of
// the mean colours of a grid of cells laid over each. A cut or a stretch moves nearly every cell.
double difference(const Picture& before, const Picture& after, const DesignArea& area) {
    constexpr int kColumns = 12;
    constexpr int kRows = 20;
    double total = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const double bw = before.width / double(kColumns), bh = before.height / double(kRows);
            const double aw = (area.x1() - area.x0) / kColumns, ah = (area.y1() - area.y0) / kRows;
            const Colour b = before.mean(column * bw, row * bh, (column + 1) * bw, (row + 1) * bh);
            const Colour a = after.mean(area.x0 + column * aw, area.y0 + row * ah, area.x0 + (column + 1) * aw,
                                        area.y0 + (row + 1) * ah);
            total += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        }
    return total / (kColumns * kRows);
}

// The pixels outside the design area, a pixel's rounding away from its edges, that are not black.
int litBandPixels(const Picture& picture, const DesignArea& area) {
    int lit = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool band = x < area.x0 - 1 || x > area.x1() + 1 || y < area.y0 - 1 || y > area.y1() + 1;
            const Colour& c = picture.at(x, y);
            lit += band && (c.r > 0 || c.g > 0 || c.b > 0) ? 1 : 0;
        }
    return lit;
}

class WindowShapes : public DriveFixture {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (std::system(fmt::format("command -v {} >/dev/null", tool).c_str()) != 0)
                GTEST_SKIP() << tool << " is needed to show, resize and click the window";
        startDisplay();
        ASSERT_NE(display, nullptr) << "the virtual display did not start";
        // A player past the tutorial, whose board shows every tab.
        makeTutoredPlayerWith({});
    }

    void TearDown() override {
        stop(game);
        // Before the server goes: a display that vanishes under an open connection ends the whole test program.
        if (display)
            XCloseDisplay(display);
        stop(server);
    }

    static void stop(pid_t& child) {
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }

    // A virtual display of the window's own, a landscape desktop, so that no other window covers it or takes its
    // clicks while tests run side by side.
    void startDisplay() {
        int number[2];
        ASSERT_EQ(::pipe(number), 0);
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            ::close(number[0]);
            const std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(number[1]);
        std::string digits;
        char c = 0;
        while (::read(number[0], &c, 1) == 1 && c != '\n')
            digits += c;
        ::close(number[0]);
        if (digits.empty())
            return;
        displayName = ":" + digits;
        display = XOpenDisplay(displayName.c_str());
    }

    // The design boxes of nodes of the board, as the driven game at the window's launch size lays them out.
    std::vector<engine::Rect> boxesOf(const std::vector<std::string>& nodes) {
        std::vector<std::string> commands{"wait 4"};
        for (const std::string& node : nodes)
            commands.push_back("tree " + node);
        commands.push_back("kill");
        const auto answers = drive(commands, fmt::format("{}x{}", kLaunchWidth, kLaunchHeight));
        std::vector<engine::Rect> boxes;
        for (std::size_t i = 1; i <= nodes.size() && i < answers.size(); ++i) {
            const auto tree = json(answers[i]);
            EXPECT_TRUE(tree.IsObject() && tree.HasMember("x")) << answers[i];
            if (tree.IsObject() && tree.HasMember("x"))
                boxes.push_back(
                    {tree["x"].GetFloat(), tree["y"].GetFloat(), tree["width"].GetFloat(), tree["height"].GetFloat()});
        }
        return boxes;
    }

    // Opens the game's window at 540 x 960 in the top left of the screen and waits for the board.
    void open() {
        game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            // The display's graphics driver keeps allocations that a leak checker cannot name or free.
            const std::string command =
                fmt::format("exec env DISPLAY={} ASAN_OPTIONS=detect_leaks=0 {}/gloptrix --home {} --size {}x{} 2>{}",
                            displayName, GLOPTRIX_BUILD_DIR, (folder / "home").string(), kLaunchWidth, kLaunchHeight,
                            (folder / "window-errors.txt").string());
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto found = output(
            fmt::format("DISPLAY={} timeout 30 xdotool search --sync --onlyvisible --pid {}", displayName, game));
        ASSERT_TRUE(found) << "the window did not show";
        window = std::stoul(*found);
        xdotool(fmt::format("windowmove {} 0 0", window));
        std::this_thread::sleep_for(kBoardShows);
    }

    void resize(int width, int height) {
        xdotool(fmt::format("windowsize {} {} {}", window, width, height));
        std::this_thread::sleep_for(kFramesAfterResize);
    }

    void click(std::pair<int, int> at) {
        xdotool(fmt::format("mousemove --window {} {} {} click 1", window, at.first, at.second));
        std::this_thread::sleep_for(kFramesAfterResize);
    }

    // As a desktop does when the player clicks the window while another has the keyboard: the window takes the
    // focus and the click arrives with it.
    void clickFromAnotherWindow(std::pair<int, int> at) {
        xdotool(fmt::format("windowfocus {}", DefaultRootWindow(display)));
        std::this_thread::sleep_for(kFramesAfterResize);
        xdotool(fmt::format("windowfocus {} mousemove --window {} {} {} click 1", window, window, at.first, at.second));
        std::this_thread::sleep_for(kFramesAfterResize);
    }

    Picture picture() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        Picture shot{attributes.width, attributes.height, {}};
        if (!image)
            return shot;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                shot.pixels.push_back({double((pixel & image->red_mask) >> 16),
                                       double((pixel & image->green_mask) >> 8), double(pixel & image->blue_mask)});
            }
        XDestroyImage(image);
        return shot;
    }

    // Closes the window as an end signal does, which saves, and answers the exit status.
    int close() {
        ::kill(game, SIGTERM);
        int status = 0;
        ::waitpid(game, &status, 0);
        game = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A flag of the device's settings as the game left it, or nothing when the game never set it.
    std::optional<bool> setting(const std::string& key) const {
        std::ifstream in(folder / "home" / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document settings;
        settings.Parse(text.str().c_str());
        if (!settings.IsObject() || !settings.HasMember(key.c_str()) || !settings[key.c_str()].IsBool())
            return std::nullopt;
        return settings[key.c_str()].GetBool();
    }

    void xdotool(const std::string& arguments) const {
        ASSERT_EQ(std::system(fmt::format("DISPLAY={} xdotool {}", displayName, arguments).c_str()), 0) << arguments;
    }

    pid_t server = -1;
    std::string displayName;
    Display* display = nullptr;
    pid_t game = -1;
    Window window = 0;
};

TEST_F(WindowShapes, EveryShapeShowsTheWholeBoardUnstretchedBetweenPlainBands) {
    open();
    const Picture launched = picture();
    ASSERT_EQ(launched.width, kLaunchWidth);
    const Screen* screen = DefaultScreenOfDisplay(display);
    struct Shape {
        const char* name;
        int width, height;
    };
    const Shape shapes[] = {
        {"wide", 1000, 700},
        {"tall", 540, 1200},
        {"square", 800, 800},
        {"the whole landscape screen, as maximised", WidthOfScreen(screen), HeightOfScreen(screen)},
        {"back at 9:16", kLaunchWidth, kLaunchHeight},
    };
    for (const Shape& shape : shapes) {
        resize(shape.width, shape.height);
        const Picture shown = picture();
        ASSERT_EQ(shown.width, shape.width) << shape.name;
        ASSERT_EQ(shown.height, shape.height) << shape.name;
        const DesignArea area(shown.width, shown.height);
        EXPECT_EQ(litBandPixels(shown, area), 0) << shape.name;
        // The board moves a little on its own between the pictures: its objects wander and the notices scroll.
        EXPECT_LT(difference(launched, shown, area), 8) << shape.name;
    }
    EXPECT_EQ(close(), 0);
}

TEST_F(WindowShapes, AClickAfterAResizeLandsOnTheTabWhereItShowsAndNotInTheBands) {
    const auto tabs = boxesOf({"Button_Bottom_0", "Button_Bottom_2", "Button_Bottom_3"});
    ASSERT_EQ(tabs.size(), 3u);
    const engine::Rect &album = tabs[0], &skills = tabs[1], &artifacts = tabs[2];
    open();
    resize(1000, 700);
    const DesignArea wide(1000, 700);
    click({static_cast<int>(wide.x0 / 2), wide.windowPoint(album.midX(), album.midY()).second});
    click(wide.windowPoint(skills.midX(), skills.midY()));
    resize(540, 1200);
    click(DesignArea(540, 1200).windowPoint(artifacts.midX(), artifacts.midY()));
    ASSERT_EQ(close(), 0);
    EXPECT_EQ(setting("SAVE_SHOW_NEW_BOTTOM_2"), false) << "the skills tab opened";
    EXPECT_EQ(setting("SAVE_SHOW_NEW_BOTTOM_3"), false) << "the artifacts tab opened";
    EXPECT_EQ(setting("SAVE_SHOW_NEW_BOTTOM_0"), std::nullopt)
        << "a click in the band beside the album reaches nothing";
}

TEST_F(WindowShapes, TheClickThatBringsTheWindowToTheFrontTapsAsWell) {
    const auto tabs = boxesOf({"Button_Bottom_2"});
    ASSERT_EQ(tabs.size(), 1u);
    const engine::Rect& skills = tabs[0];
    open();
    clickFromAnotherWindow(DesignArea(kLaunchWidth, kLaunchHeight).windowPoint(skills.midX(), skills.midY()));
    ASSERT_EQ(close(), 0);
    EXPECT_EQ(setting("SAVE_SHOW_NEW_BOTTOM_2"), false);
}

} // namespace
