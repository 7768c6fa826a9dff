/*
 * Runs the game without a player: commands come from a script or from standard input, and each
 * gets its answer on standard output. drive reads and parses the lines, Driver::run guards and
 * performs the commands, and say prints the result. Time is a manual clock that moves only by
 * command, one frame at a time or in a skip, so a run does not depend on real time. Input goes in
 * through the director, the screen is read from its node trees, and the database is reached
 * through a console of the operator's. At the end of the input or on an end signal the game is
 * closed and its status returned.
 */
#include "host/DriverProgram.h"

#include "host/DriveCommand.h"
#include "host/GameLoop.h"
#include "host/Links.h"
#include "host/NodePath.h"
#include "host/ShareSheet.h"
#include "host/Signals.h"

#include "backend/App.h"
#include "backend/Console.h"
#include "backend/Seed.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "engine/Widget.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <utf8.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A drag moves in this many steps, one frame apart, so that a scroll view sees its speed.
constexpr int kDragSteps = 10;
// Stands for the player's id in a PATH; withPlayerId replaces it.
constexpr std::string_view kPlayerId = "$uid";
constexpr std::uint8_t kOpaque = 255;

// The outcome of one command, built through the three factories. For a value the body is JSON
// text, which expect can compare; for an error it is the plain reason. As lines they read "ok",
// "ok 5" and "error ended".
class Answer {
public:
    static Answer ok() { return {Kind::Ok, {}}; }
    static Answer value(std::string json) { return {Kind::Value, std::move(json)}; }
    static Answer error(std::string reason) { return {Kind::Error, std::move(reason)}; }

    bool isError() const { return kind == Kind::Error; }
    bool hasValue() const { return kind == Kind::Value; }
    const std::string& text() const { return body; }

    std::string line() const {
        switch (kind) {
        case Kind::Ok:
            return "ok";
        case Kind::Value:
            return "ok " + body;
        case Kind::Error:
            break;
        }
        return "error " + body;
    }

private:
    enum class Kind { Ok, Value, Error };
    Answer(Kind answerKind, std::string answerBody) : kind(answerKind), body(std::move(answerBody)) {}

    Kind kind;
    std::string body;
};

// Names and texts on screen may hold any bytes; the answers are always valid JSON.
std::string validUtf8(const std::string& text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return valid;
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    const std::string valid = validUtf8(text);
    // The size is passed along, so a zero byte in the text does not cut it short.
    writer.String(valid.c_str(), static_cast<rapidjson::SizeType>(valid.size()));
}

std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeString(writer, text);
    return buffer.GetString();
}

double rounded(float value) {
    // Widening to double before rounding keeps float noise out of the JSON: 0.1f is written as 0.1
    // and not as 0.10000000149011612.
    return std::round(static_cast<double>(value) * 100) / 100;
}

// Compares values and not their spelling: spaces and the order of an object's members do not
// matter, and 1 equals 1.0. The order of an array does matter. Text that does not parse equals
// nothing.
bool sameJson(const std::string& left, const std::string& right) {
    rapidjson::Document a;
    rapidjson::Document b;
    a.Parse(left.c_str());
    b.Parse(right.c_str());
    return !a.HasParseError() && !b.HasParseError() && a == b;
}

// How many lines a label or a text is laid out in.
std::optional<int> linesOf(const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        return label->getLineCount();
    if (const auto* text = dynamic_cast<const engine::Text*>(&node))
        return text->getLineCount();
    return std::nullopt;
}

// The text a player reads on a node: a label's, a text's, a button's title or what was typed into a field.
std::optional<std::string> textOf(const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        return label->getString();
    if (const auto* text = dynamic_cast<const engine::Text*>(&node))
        return text->getString();
    if (const auto* button = dynamic_cast<const engine::Button*>(&node))
        return button->getTitleText();
    if (const auto* field = dynamic_cast<const engine::TextField*>(&node))
        return field->getText();
    return std::nullopt;
}

// Owns one run of the game together with the operator's console, which shares the game's clock.
// Commands enter through run, which adds the handling of errors and of the game's end around
// perform.
class Driver {
public:
    Driver(Application& game, const DriverOptions& options, const DriverView& driverView)
        : view(driverView),
          clock(std::make_shared<engine::ManualClock>(options.now.value_or(engine::SystemClock().now()))),
          loop(game, setupOf(options, clock)),
          console(
              operatorDatabase(options), [clock = clock] { return clock->now(); }, backend::readSeed(programFolder())),
          pixels(options.size) {
        // The frame size, the seed and the handlers for links, sharing and effects are set before
        // launch, so they are already in place when the game starts.
        auto& director = engine::Director::instance();
        director.setFrameSize({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
        director.seedRandom(options.seed);
        setLinkOpener([](const std::string& link) {
            // Reported on the error stream, because standard output carries the answers.
            std::fputs(fmt::format("gloptrix-drive: opened {}\n", link).c_str(), stderr);
            return true;
        });
        // Reports success without storing the text, so the real clipboard is left alone.
        ShareSheet::setClipboard([](const std::string&) { return true; });
        ShareSheet::install();
        engine::Audio::shared().setEffectListener([this](std::string_view file) { heardEffects.emplace_back(file); });
        if (!loop.launch())
            throw std::runtime_error("the game did not start");
        // Nothing is delivered before the first command, so that a script may start offline.
    }

    // Turns an exception from a command into an error answer, so the run can go on. The game's end
    // is looked for only after the command, so the command that ends the game still gets its own
    // answer and the next one is answered "ended".
    Answer run(const DriveCommand& command) {
        if (ended && command.verb != DriveVerb::Get)
            return Answer::error("ended");
        Answer answer = Answer::error("");
        try {
            answer = perform(command);
        } catch (const std::exception& error) {
            answer = Answer::error(error.what());
        }
        noticeEnd();
        return answer;
    }

    // The listener holds this object's address, and the shared audio would otherwise go on calling
    // it after the object is gone.
    ~Driver() { engine::Audio::shared().setEffectListener({}); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // As closing the window.
    void finish() { loop.close(); }

    // The status that the program ends with once finished.
    int status() const { return loop.closingStatus(); }

private:
    // On a shared server the player's login may not read or write what an operator can.
    static const std::string& operatorDatabase(const DriverOptions& options) {
        return options.operatorDatabaseLocation.empty() ? options.databaseLocation : options.operatorDatabaseLocation;
    }

    static GameSetup setupOf(const DriverOptions& options, const std::shared_ptr<engine::ManualClock>& clock) {
        return GameSetup{options.homeFolder, options.databaseLocation, clock, {}, false};
    }

    // Trusts the parser for the number of arguments: numbers[0] to numbers[3] are read without a
    // test. Exceptions pass through to run. expect calls this directly for its inner command.
    Answer perform(const DriveCommand& command) {
        const auto& numbers = command.numbers;
        switch (command.verb) {
        case DriveVerb::Wait:
            return wait(numbers[0]);
        case DriveVerb::Skip:
            // Moves the time in one jump without a turn of the loop; the game meets the new time
            // on its next frame. "wait 2" would run 120 frames instead.
            clock->advance(numbers[0]);
            return Answer::ok();
        case DriveVerb::Tap:
            return tap(command.target);
        case DriveVerb::TapAt:
            // Zero steps mean down and up at the same point, with no move between.
            return press({static_cast<float>(numbers[0]), static_cast<float>(numbers[1])},
                         {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])}, 0);
        case DriveVerb::Drag:
            return press({static_cast<float>(numbers[0]), static_cast<float>(numbers[1])},
                         {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])}, kDragSteps);
        case DriveVerb::Type:
            return type(command.target);
        case DriveVerb::Key:
            return key(command.key);
        case DriveVerb::Background:
            loop.goToBackground();
            settle();
            return Answer::ok();
        case DriveVerb::Foreground:
            loop.comeToForeground();
            settle();
            return Answer::ok();
        case DriveVerb::Offline:
        case DriveVerb::Online:
            return setOnline(command.verb == DriveVerb::Online);
        case DriveVerb::Shown:
            return shown(command.target);
        case DriveVerb::Enabled:
            return enabled(command.target);
        case DriveVerb::Text:
            return text(command.target);
        case DriveVerb::Tree:
            return tree(command.target);
        case DriveVerb::Popup:
            return popup();
        case DriveVerb::Heard:
            return heard();
        case DriveVerb::Get:
            return Answer::value(console.get(withPlayerId(command.target)));
        case DriveVerb::Set:
            console.set(withPlayerId(command.target), command.json);
            settle();
            return Answer::ok();
        case DriveVerb::Expect:
            return expect(command);
        case DriveVerb::Shot:
            return shot(command.target);
        case DriveVerb::Kill:
            // Does not return, so this case needs neither a return nor a break.
            kill();
        }
        return Answer::error("unknown command");
    }

    // --- time

    void frame() {
        // The clock moves first, so the turn sees the time at the end of its own frame.
        clock->advance(kFrameSeconds);
        loop.turn(kFrameSeconds);
        settle();
    }

    // Lets the backend catch up after something has changed, so that the next command meets the
    // result. Without an app there is nothing to do.
    void settle() {
        if (backend::App* app = backend::App::instance())
            app->catchUp();
    }

    Answer wait(double seconds) {
        // Rounds to whole frames: 0.5 seconds are 30 frames, 0.01 seconds are one and 0.005
        // seconds are none.
        const auto frames = std::llround(seconds / kFrameSeconds);
        // An end signal stops a long wait at once; the run then closes as at the end of the input.
        for (long long i = 0; i < frames && !loop.gameEnded() && !endSignalled(); ++i)
            frame();
        return Answer::ok();
    }

    // --- the player's hands

    Answer press(engine::Vec2 from, engine::Vec2 to, int steps) {
        auto& input = engine::Director::instance().input();
        input.pointerDown(from);
        for (int step = 1; step <= steps; ++step) {
            input.pointerMove(from + (to - from) * (static_cast<float>(step) / steps));
            frame();
        }
        input.pointerUp(to);
        frame();
        return Answer::ok();
    }

    Answer tap(const std::string& path) {
        // The result holds either the point to press or the reason why the node cannot be tapped,
        // and that reason becomes the answer.
        const auto aim = aimAt(roots(), path);
        if (const auto* refusal = std::get_if<std::string>(&aim))
            return Answer::error(*refusal);
        const engine::Vec2 at = std::get<engine::Vec2>(aim);
        return press(at, at, 0);
    }

    Answer type(const std::string& typed) {
        // Text needs a field that holds the keyboard, so a script has to tap one first; otherwise
        // it gets an error here.
        if (!engine::InputDispatcher::instance().getKeyboardHolder())
            return Answer::error("no text field holds the keyboard");
        engine::Director::instance().input().textInput(typed);
        frame();
        return Answer::ok();
    }

    Answer key(DriveKey which) {
        // Indexed by the value of DriveKey, so the order must match that enum: Back, Enter,
        // Backspace.
        constexpr std::array kKeys = {engine::Key::Back, engine::Key::Enter, engine::Key::Backspace};
        const engine::Key pressed = kKeys[static_cast<std::size_t>(which)];
        auto& input = engine::Director::instance().input();
        input.keyDown(pressed);
        input.keyUp(pressed);
        frame();
        return Answer::ok();
    }

    // --- the operator's hands

    Answer setOnline(bool online) {
        backend::App* app = backend::App::instance();
        if (!app)
            return Answer::error("the game has no link to the database");
        app->setOnline(online);
        settle();
        return Answer::ok();
    }

    // Puts the player's id into a path: with the id "abc", "players/$uid/gold" becomes
    // "players/abc/gold". The id is asked for only if the path contains the placeholder. If there
    // is none yet, the exception reaches run and becomes an error answer.
    std::string withPlayerId(std::string path) const {
        for (auto at = path.find(kPlayerId); at != std::string::npos; at = path.find(kPlayerId, at)) {
            const std::string id = view.playerId ? view.playerId() : std::string();
            if (id.empty())
                throw std::runtime_error("the player has no id yet");
            path.replace(at, kPlayerId.size(), id);
            // Continues behind the inserted id, so the id's own text is never searched for the
            // placeholder.
            at += id.size();
        }
        return path;
    }

    // --- what is on screen

    std::array<engine::NodePtr, 2> roots() const {
        const auto& director = engine::Director::instance();
        return {director.getRunningScene(), director.getOverlay()};
    }

    engine::NodePtr find(const std::string& path) const { return findNodeByPath(roots(), path); }

    static Answer missing(const std::string& path) { return Answer::error("no node " + path); }

    // A node that does not exist answers false, not an error as with enabled and text. So "expect
    // shown NODE == false" also holds for a node that has been removed.
    Answer shown(const std::string& path) const {
        const auto node = find(path);
        return Answer::value(node && isNodeShown(*node, roots()) ? "true" : "false");
    }

    Answer enabled(const std::string& path) const {
        const auto node = find(path);
        if (!node)
            return missing(path);
        return Answer::value(engine::isNodeEnabled(*node) ? "true" : "false");
    }

    Answer text(const std::string& path) const {
        const auto node = find(path);
        if (!node)
            return missing(path);
        const auto shown = textOf(*node);
        // A node of a kind without text is an error, while a label with empty text answers an
        // empty JSON string.
        if (!shown)
            return Answer::error(path + " shows no text");
        return Answer::value(jsonString(*shown));
    }

    Answer popup() const {
        // The view may come without this function; that answers null, as does having no popup
        // open.
        const auto key = view.openPopup ? view.openPopup() : std::nullopt;
        return Answer::value(key ? jsonString(*key) : "null");
    }

    // The effects asked for since the last time this was asked, in order.
    Answer heard() {
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartArray();
        for (const std::string& file : heardEffects)
            writeString(writer, file);
        writer.EndArray();
        // An expect on heard empties the list as well, whether or not the comparison holds.
        heardEffects.clear();
        return Answer::value(buffer.GetString());
    }

    // Writes a node and, through recursion, its children. The keys after name and shown depend on
    // the node: one that is not visible has no others, and enabled, text and lines appear only for
    // the kinds that have them, so a reader must allow for missing keys.
    void writeTree(JsonWriter& writer, const engine::Node& node) const {
        writer.StartObject();
        writer.Key("name");
        writeString(writer, node.getName());
        writer.Key("shown");
        writer.Bool(isNodeShown(node, roots()));
        if (node.isVisible()) {
            const engine::Rect box = node.getWorldBoundingBox();
            for (const auto& [name, value] :
                 {std::pair{"x", box.minX()}, std::pair{"y", box.minY()}, std::pair{"width", box.size.width},
                  std::pair{"height", box.size.height}}) {
                writer.Key(name);
                writer.Double(rounded(value));
            }
            // Only a node that shows through is given its opacity, as it reaches the screen.
            if (const std::uint8_t opacity = node.getDisplayedOpacity(); opacity < kOpaque) {
                writer.Key("opacity");
                writer.Uint(opacity);
            }
            if (const auto* widget = dynamic_cast<const engine::Widget*>(&node)) {
                writer.Key("enabled");
                writer.Bool(widget->isEnabled());
            }
            if (const auto shownText = textOf(node)) {
                writer.Key("text");
                writeString(writer, *shownText);
            }
            if (const auto lines = linesOf(node)) {
                writer.Key("lines");
                writer.Int(*lines);
            }
            // What a hidden node holds is not on screen, so only shown ones list their children.
            if (!node.getChildren().empty()) {
                writer.Key("children");
                writer.StartArray();
                for (const auto& child : node.getChildren())
                    writeTree(writer, *child);
                writer.EndArray();
            }
        }
        writer.EndObject();
    }

    Answer tree(const std::string& path) const {
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        // With a path the answer is that node's object alone. Without one it is an object with the
        // keys scene and overlay, where a missing root is written as null.
        if (!path.empty()) {
            const auto node = find(path);
            if (!node)
                return missing(path);
            writeTree(writer, *node);
            return Answer::value(buffer.GetString());
        }
        const auto [scene, overlay] = roots();
        writer.StartObject();
        for (const auto& [name, root] : {std::pair{"scene", scene}, std::pair{"overlay", overlay}}) {
            writer.Key(name);
            if (root)
                writeTree(writer, *root);
            else
                writer.Null();
        }
        writer.EndObject();
        return Answer::value(buffer.GetString());
    }

    // Runs the inner command in full before judging it: "expect tap NODE == 1" does tap, and then
    // fails because a tap answers no value. An error of the inner command is passed on unchanged.
    Answer expect(const DriveCommand& command) {
        const Answer answer = perform(command.inner.front());
        if (answer.isError())
            return answer;
        if (!answer.hasValue())
            return Answer::error("the command answers no value");
        if (!sameJson(answer.text(), command.json))
            return Answer::error(fmt::format("expected {}, got {}", command.json, answer.text()));
        return Answer::ok();
    }

    Answer shot(const std::string& file) {
        // Created by the first shot and kept for later ones, so a run without shots needs no
        // renderer. The image has the pixel size from the options, while the design size is taken
        // from the director each time. Neither the clock nor the game moves for a shot.
        if (!shotRenderer)
            shotRenderer = engine::Renderer::offscreen(pixels.width, pixels.height);
        auto& director = engine::Director::instance();
        shotRenderer->setDesignSize(director.getVisibleSize());
        shotRenderer->beginFrame();
        director.draw(*shotRenderer);
        shotRenderer->endFrame();
        shotRenderer->savePng(file);
        return Answer::ok();
    }

    // Ends the process as if it had been killed: _Exit runs no destructors and no exit handlers,
    // and the loop is not closed. The answer has to be written and flushed here, since control
    // never gets back to say.
    [[noreturn]] static void kill() {
        std::fputs("ok\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }

    // A game that ends itself closes as a phone's would: its last writes are sent, and only the database is left
    // to ask.
    void noticeEnd() {
        // The flag makes this happen once, although run calls it after each command.
        if (!ended && loop.gameEnded()) {
            ended = true;
            loop.close();
        }
    }

    // A reference, so the caller's view must outlive the driver.
    const DriverView& view;
    // Declared before loop because members are initialised in this order, and both loop and
    // console are built with the clock.
    std::shared_ptr<engine::ManualClock> clock;
    GameLoop loop;
    backend::Console console;
    PixelSize pixels;
    std::unique_ptr<engine::Renderer> shotRenderer;
    std::vector<std::string> heardEffects;
    bool ended = false;
};

void say(const Answer& answer) {
    std::fputs((answer.line() + '\n').c_str(), stdout);
    // Output to a pipe is buffered, so without the flush a program that waits for each answer
    // before its next command would wait forever.
    std::fflush(stdout);
}

int drive(Application& game, const DriverOptions& options, const DriverView& view) {
    std::ifstream script;
    // The script is opened before the Driver is built, so an unreadable file is reported without
    // starting the game.
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script)
            throw std::runtime_error(fmt::format("cannot read {}", options.script.string()));
    }
    std::istream& input = options.script.empty() ? std::cin : script;
    // A script ends at its first error. On standard input the error is answered and reading goes
    // on, as the sender can react to it.
    const bool stopAtFirstError = !options.script.empty();

    Driver driver(game, options, view);
    // The signal is tested before each read. Blank lines and comments get no answer, so a sender
    // must not wait for one.
    for (std::string line; !endSignalled() && std::getline(input, line);) {
        const DriveLine parsed = parseDriveLine(line);
        if (std::holds_alternative<std::monostate>(parsed))
            continue;
        const Answer answer = std::holds_alternative<DriveRefusal>(parsed)
                                  ? Answer::error(std::get<DriveRefusal>(parsed).reason)
                                  : driver.run(std::get<DriveCommand>(parsed));
        say(answer);
        if (answer.isError() && stopAtFirstError) {
            // The game is still closed properly, but the status is 1 and not the game's own.
            driver.finish();
            return 1;
        }
    }
    driver.finish();
    return driver.status();
}

} // namespace

// Reports an exception from setup or closing on the error stream and returns 1; errors of single
// commands have already become answers in run. The signals are set up before the game starts.
int runDriver(Application& game, const DriverOptions& options, const DriverView& view) {
    catchEndSignals();
    try {
        return drive(game, options, view);
    } catch (const std::exception& error) {
        std::fputs(fmt::format("gloptrix-drive: {}\n", error.what()).c_str(), stderr);
        return 1;
    }
}

} // namespace host
