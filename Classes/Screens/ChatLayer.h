// The world chat: a bar under the top bar through which the player joins one of two rooms, reads the lines as they
// arrive, writes lines, opens a full view of the talk, and blocks or reports other players. A received line is
// whatever another game wrote: one that is not a chat line is dropped, and no line is ever read out of bounds.
#pragma once
#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Widget;
class ScrollView;
class Text;
} // namespace engine

class ChatLayer : public engine::Layer, public engine::TextFieldDelegate {
public:
    static constexpr const char* kName = "ChatLayer";
    static constexpr const char* kLayout = "1.Layer/Chat/Chat.csb";
    // The tag of the block button that hangs on each line of the list.
    static constexpr int kBlockButtonTag = 999;
    static constexpr int kColourCount = 7;

    // What a chat line "<id><colour>[<name>] <message>" holds.
    struct Line {
        std::string id;
        int colour = 1;
        std::string name;
        std::string shown; // from the name's bracket to the end
    };
    // The line's parts, or nothing when it is not a chat line (too short, no closing bracket after the name, a
    // colour that is not one of the table's).
    static std::optional<Line> parseLine(std::string_view line);
    static std::string formatLine(std::string_view uid, int colour, std::string_view name, std::string_view text);
    // The colour of index i of the table; the caller has checked it.
    static engine::Color3B colourOf(int index);

    static std::shared_ptr<ChatLayer> create();
    ~ChatLayer() override;

    void setShow();
    void refreshRoom(const std::string& line);
    void setBlock(bool hide);
    void setChatExit();
    void show(bool expanded);
    void showRoom(bool show);
    void joinRoom(int room);
    void addChat(const std::string& line);
    void setChatStart();
    void showChatFull(bool full);
    void showHelp(bool show);
    void onClick(engine::Widget& sender);

    void onTextFieldAttach(engine::TextField& field) override;
    void onTextFieldDetach(engine::TextField& field) override;

    bool notJoined = true;
    bool barShown = false;
    bool blockButtonsShown = false;
    int chatLineCount = 0;
    // What each line of the list shows in full, before it is cut to the room its block button leaves.
    std::vector<std::string> lineTexts;

private:
    ChatLayer() = default;
    void initData();
    void initBG();
    engine::Node& root() const;
    engine::TextField& field() const;
    engine::ScrollView& list() const;
    engine::Node& listPanel() const;
    void checkBan();
    void requestBlock(engine::Widget& button);
    void placeMainButtons() const;
    void placeAboveTopBar();
    // Fits a line of the list to the bar's or the full view's width, leaving its block button room when it shows.
    void layOutLine(engine::Text& label, std::size_t line) const;
    void layOutLines() const;
};
