// The tutorial's dialogue: the doctor above a text box at the bottom of the screen, telling one numbered talk line
// by line with a typewriter. The player completes a line, goes on, or skips the whole talk; the end of a talk hides
// the box and advances the tutorial once. The layer stays visible; the box shows and hides with its layout's root.
#pragma once
#include "engine/Scene.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Widget;
}

class TalkLayer : public engine::Layer {
public:
    static constexpr const char* kName = "TalkLayer";
    static constexpr const char* kLayout = "1.Layer/Talk/Talk.csb";
    static constexpr const char* kWordKey = "WORD";
    static constexpr float kWordInterval = 0.05f;
    // The doctor stands this high above the bottom of the box.
    static constexpr float kDoctorRaise = 310.f;

    static std::shared_ptr<TalkLayer> create();
    ~TalkLayer() override;

    // Starts a talk from its first line.
    void setTalk(int id, int lines);
    // Shows the next line of the running talk, or hides the box.
    void showTalk(bool show);
    // The typewriter's tick.
    void showTalkWord(float elapsed);
    // Completes the line on screen at once.
    void resetTalkWord();
    void setButtonNext();
    void onClick(engine::Widget& sender);

    // The box is on screen: the layout is built and its root shown.
    bool isShowing() const;

    // How many bytes of `text` a typewriter that has revealed `bytes` of it shows: never part of a character.
    static std::size_t wholeCharacterPrefix(std::string_view text, std::size_t bytes);

    bool uiBuilt = false;
    int talkId = 0;
    int lineCount = 0;
    int lineIndex = 0;
    std::string lineText;
    int shownBytes = 0;

private:
    TalkLayer() = default;
    void initBG();
    engine::Node& root() const;
    void placeDoctor(bool bobbing);
    // The talk is over: the main scene hides the box and the tutorial moves on.
    void endTalk();
};
