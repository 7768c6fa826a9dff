/*
 * Turns one line of text into a command that is ready to run, or into a refusal that says why not.
 * parseDriveLine looks up the first word in kGrammar and gives the remaining text to a Parser,
 * whose handling depends on the row's shape. For an expectation the Parser calls parseDriveLine
 * again on the part before the separator. Parsing works on views into the caller's line, and the
 * finished command holds its own copies, so the line may go once the call returns.
 */
#include "host/DriveCommand.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <charconv>
#include <cmath>

namespace host {
namespace {

// The form of a verb's arguments, shared by verbs that take the same ones. A new form needs its
// own case in Parser::parse, or its lines are answered with the usage.
enum class Shape {
    None,       // background
    Seconds,    // wait S
    Point,      // tapat X Y
    Line,       // drag X Y X Y
    Node,       // tap NODE
    MaybeNode,  // tree [NODE]
    Path,       // get PATH
    PathValue,  // set PATH JSON
    Rest,       // type TEXT
    Key,        // key back|enter|backspace
    File,       // shot FILE.png
    Expectation // expect COMMAND == JSON
};

struct Grammar {
    std::string_view word;
    DriveVerb verb;
    Shape shape;
    std::string_view usage;
};

// Words are compared exactly, case included, so "Tap" is unknown. The usage text is what a refusal
// quotes, so it has to change together with the shape.
constexpr std::array kGrammar = {
    Grammar{"wait", DriveVerb::Wait, Shape::Seconds, "wait S"},
    Grammar{"skip", DriveVerb::Skip, Shape::Seconds, "skip S"},
    Grammar{"tap", DriveVerb::Tap, Shape::Node, "tap NODE"},
    Grammar{"tapat", DriveVerb::TapAt, Shape::Point, "tapat X Y"},
    Grammar{"drag", DriveVerb::Drag, Shape::Line, "drag X Y X Y"},
    Grammar{"type", DriveVerb::Type, Shape::Rest, "type TEXT"},
    Grammar{"key", DriveVerb::Key, Shape::Key, "key back|enter|backspace"},
    Grammar{"background", DriveVerb::Background, Shape::None, "background"},
    Grammar{"foreground", DriveVerb::Foreground, Shape::None, "foreground"},
    Grammar{"offline", DriveVerb::Offline, Shape::None, "offline"},
    Grammar{"online", DriveVerb::Online, Shape::None, "online"},
    Grammar{"shown", DriveVerb::Shown, Shape::Node, "shown NODE"},
    Grammar{"enabled", DriveVerb::Enabled, Shape::Node, "enabled NODE"},
    Grammar{"text", DriveVerb::Text, Shape::Node, "text NODE"},
    Grammar{"tree", DriveVerb::Tree, Shape::MaybeNode, "tree [NODE]"},
    Grammar{"popup", DriveVerb::Popup, Shape::None, "popup"},
    Grammar{"heard", DriveVerb::Heard, Shape::None, "heard"},
    Grammar{"get", DriveVerb::Get, Shape::Path, "get PATH"},
    Grammar{"set", DriveVerb::Set, Shape::PathValue, "set PATH JSON"},
    Grammar{"expect", DriveVerb::Expect, Shape::Expectation, "expect COMMAND == JSON"},
    Grammar{"shot", DriveVerb::Shot, Shape::File, "shot FILE.png"},
    Grammar{"kill", DriveVerb::Kill, Shape::None, "kill"},
};

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kExpectSeparator = " == ";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Splits at runs of blanks, so " 10  20" gives "10" and "20". The results point into the given
// text and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!(text = trimmed(text)).empty()) {
        // For the last word the search finds no blank and returns npos; the minimum turns that
        // into the end of the text.
        const auto end = std::min(text.find_first_of(kBlanks), text.size());
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return found;
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "1.5s" stops at the "s" and is refused. "inf" and "nan" do
    // parse, so they need the finite test.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Gives the reason why the text is not JSON, or nothing when it is. Exactly one value is accepted:
// empty text and "1 2" are both problems.
std::optional<std::string> jsonProblem(std::string_view json) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (!document.HasParseError())
        return std::nullopt;
    return fmt::format("bad JSON at offset {}: {}", document.GetErrorOffset(),
                       rapidjson::GetParseError_En(document.GetParseError()));
}

// Refuses empty names in the path: "a/b" passes, while "/a", "a/" and "a//b" do not.
bool isNodePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    return path.find("//") == std::string_view::npos;
}

// Checks the arguments of one verb and fills in the command. An object serves for a single parse,
// because numbers are appended to the command. It keeps a reference to the grammar row and views
// into the argument text, so both must outlive it.
class Parser {
public:
    Parser(const Grammar& grammarOfVerb, std::string_view argumentText)
        : grammar(grammarOfVerb), rest(argumentText), arguments(words(argumentText)) {
        command.verb = grammar.verb;
    }

    DriveLine parse() {
        switch (grammar.shape) {
        case Shape::None:
            return count(0) ? DriveLine(command) : usage();
        case Shape::Seconds:
            // The count is tested first, so numbers[0] exists when it is compared. A negative time
            // is refused here, and the code that runs the command relies on that.
            return numbers(1) && command.numbers[0] >= 0 ? DriveLine(command) : usage();
        case Shape::Point:
            return numbers(2) ? DriveLine(command) : usage();
        case Shape::Line:
            return numbers(4) ? DriveLine(command) : usage();
        case Shape::Node:
            return count(1) ? node(arguments[0]) : usage();
        case Shape::MaybeNode:
            // Without an argument the target stays empty, which stands for the whole screen.
            return arguments.empty() ? DriveLine(command) : count(1) ? node(arguments[0]) : usage();
        case Shape::Path:
            return count(1) ? path(arguments[0]) : usage();
        case Shape::PathValue:
            return pathAndValue();
        case Shape::Rest:
            return text();
        case Shape::Key:
            return key();
        case Shape::File:
            return file();
        case Shape::Expectation:
            return expectation();
        }
        return usage();
    }

private:
    bool count(std::size_t wanted) const { return arguments.size() == wanted; }

    // A bad word may leave earlier numbers in the command. That does no harm, as parse then
    // answers with the usage and drops the command.
    bool numbers(std::size_t wanted) {
        if (!count(wanted))
            return false;
        for (const std::string_view word : arguments) {
            const auto value = number(word);
            if (!value)
                return false;
            command.numbers.push_back(*value);
        }
        return true;
    }

    DriveLine usage() const { return DriveRefusal{fmt::format("usage: {}", grammar.usage)}; }

    DriveLine node(std::string_view path) {
        if (!isNodePath(path))
            return DriveRefusal{fmt::format("bad NODE \"{}\": names joined by /", path)};
        command.target = path;
        return command;
    }

    // Takes the word as it is; the form of a PATH is not checked here, unlike that of a NODE.
    DriveLine path(std::string_view path) {
        command.target = path;
        return command;
    }

    DriveLine pathAndValue() {
        if (arguments.size() < 2)
            return usage();
        command.target = arguments[0];
        // The JSON may contain blanks, so it is taken from the text and not from the split words:
        // for ` gold {"a": 1}` it is what follows "gold", trimmed. The first match of arguments[0]
        // is the word itself, since only blanks stand before it.
        command.json = trimmed(rest.substr(rest.find(arguments[0]) + arguments[0].size()));
        if (const auto problem = jsonProblem(command.json))
            return DriveRefusal{*problem};
        return command;
    }

    // The text is the rest of the line as it stands, spaces inside it included.
    DriveLine text() {
        // Blanks between the verb and the text are dropped. Those at the end of the line are
        // already gone, because parseDriveLine trims it: "type  a  b " types "a  b".
        const std::string_view typed = rest.substr(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        if (typed.empty())
            return usage();
        command.target = typed;
        return command;
    }

    DriveLine key() {
        constexpr std::array<std::pair<std::string_view, DriveKey>, 3> kKeys = {
            {{"back", DriveKey::Back}, {"enter", DriveKey::Enter}, {"backspace", DriveKey::Backspace}}};
        if (count(1))
            for (const auto& [name, key] : kKeys)
                if (arguments[0] == name) {
                    command.key = key;
                    return command;
                }
        return usage();
    }

    DriveLine file() {
        constexpr std::string_view kSuffix = ".png";
        // The name must be longer than the suffix, so ".png" alone is refused.
        if (!count(1) || arguments[0].size() <= kSuffix.size() || !arguments[0].ends_with(kSuffix))
            return usage();
        command.target = arguments[0];
        return command;
    }

    DriveLine expectation() {
        // The first separator splits the line, so a later " == " belongs to the JSON, for example
        // inside a string.
        const auto separator = rest.find(kExpectSeparator);
        if (separator == std::string_view::npos)
            return usage();
        command.json = trimmed(rest.substr(separator + kExpectSeparator.size()));
        if (command.json.empty())
            return usage();
        if (const auto problem = jsonProblem(command.json))
            return DriveRefusal{*problem};
        // The part before the first separator cannot contain another one, so a nested expect is
        // refused with its usage and the recursion ends there. A refusal of the inner command is
        // passed on with its own reason.
        DriveLine inner = parseDriveLine(rest.substr(0, separator));
        if (auto* refusal = std::get_if<DriveRefusal>(&inner))
            return *refusal;
        auto* expected = std::get_if<DriveCommand>(&inner);
        // A blank left side, or one that begins with '#', parses to nothing and leaves expected
        // null.
        if (!expected || expected->verb == DriveVerb::Expect)
            return usage();
        // Exactly one command is stored, and the driver reads it with front().
        command.inner.push_back(std::move(*expected));
        return command;
    }

    const Grammar& grammar;
    std::string_view rest;
    std::vector<std::string_view> arguments;
    DriveCommand command;
};

} // namespace

DriveLine parseDriveLine(std::string_view line) {
    // Lines with Windows endings keep their '\r' after getline, and trimmed does not count it as a
    // blank.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#')
        return std::monostate{};
    // A word without arguments ends at the end of the line, and the Parser then gets empty text.
    const auto wordEnd = std::min(content.find_first_of(kBlanks), content.size());
    const std::string_view word = content.substr(0, wordEnd);
    for (const Grammar& grammar : kGrammar)
        if (grammar.word == word)
            return Parser(grammar, content.substr(wordEnd)).parse();
    return DriveRefusal{fmt::format("unknown command \"{}\"", word)};
}

} // namespace host
