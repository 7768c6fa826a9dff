// The panel beside the newest row with the three automatic switches: open, keep scrolled to the newest row, enter.
#include "Scenes/GameScene.h"

#include "Scenes/NodeLookup.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/CheckBox.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Drives a sliding panel of three check boxes, each tied by a table entry to one DataManager field
// that holds 1 or 0. initAutoOption shows the stored values, and a later change goes through
// setSwitch, which stores and saves it at once. The panel lives inside the scrolled board, so
// resetGradePosition calls moveAutoOption to place it again when the rows change.
constexpr float kClosedX = 1080.f;
constexpr float kOpenX = 820.f;
constexpr float kOptionRaise = 120.f;

struct Switch {
    const char* box;
    const char* key;
    // A pointer to member lets one loop and one setter serve all three switches.
    int DataManager::*field;
};
constexpr Switch kSwitches[] = {
    {"CheckBox_Open_Auto", "MAIN_OPTION_OPEN", &DataManager::autoOpenGrade},
    {"CheckBox_Move_Auto", "MAIN_OPTION_MOVE", &DataManager::autoMoveGrade},
    {"CheckBox_Enter_Auto", "MAIN_OPTION_ENTER", &DataManager::autoEnterGrade},
};

void setSwitch(int DataManager::*field, const CheckBox& box) {
    DataManager& data = DataManager::getInstance();
    data.*field = box.isSelected() ? 1 : 0;
    data.save(data.*field);
}

} // namespace

void GameScene::initAutoOption() {
    Node& holder = scenes::need(board(), "Node_ButtonAutoOption");
    auto& button = scenes::need<Widget>(holder, "Button_Auto_Option");
    hookButton(holder, "Button_Auto_Option");
    holder.setLocalZOrder(kZHint);
    const KZTextManager& texts = KZTextManager::getInstance();
    texts.setTextStringForKey(scenes::need<Text>(button, "Text"), "MAIN_OPTION");
    const DataManager& data = DataManager::getInstance();
    for (const Switch& option : kSwitches) {
        auto& box = scenes::need<CheckBox>(button, option.box);
        box.setSelectCallback([this](CheckBox& sender, bool selected) { onClickCheckbox(sender, selected); });
        texts.setTextStringForKey(scenes::need<Text>(box, "Text"), option.key);
        box.setSelected(data.*option.field != 0);
    }
}

void GameScene::showAutoOption() {
    Node& holder = scenes::need(board(), "Node_ButtonAutoOption");
    // The x position is itself the open flag: exactly 1080 means closed, and any other value makes
    // this call close the panel. The scroll buttons are hidden while it is open.
    const bool closed = holder.getPositionX() == kClosedX;
    holder.setPositionX(closed ? kOpenX : kClosedX);
    scenes::need(layoutRoot(), "Node_ButtonScroll").setVisible(!closed);
}

void GameScene::moveAutoOption() {
    const DataManager& data = DataManager::getInstance();
    Node& holder = scenes::need(board(), "Node_ButtonAutoOption");
    // The newest row has index gradeNum - 1, so at least one row must exist. Once that row has a
    // level, the panel is hidden.
    if (data.gradeLevel[data.gradeNum - 1] > 0) {
        holder.setVisible(false);
        return;
    }
    // This is the middle of the spare row below the newest one. With 3 rows on a 1660 high board,
    // floorOf(3) is 0 and the panel sits at 120.
    holder.setPositionY(floorOf(data.gradeNum) + kOptionRaise);
    holder.setVisible(true);
}

void GameScene::openGradeAuto(CheckBox& box) {
    setSwitch(&DataManager::autoOpenGrade, box);
}

void GameScene::moveGradeAuto(CheckBox& box) {
    setSwitch(&DataManager::autoMoveGrade, box);
}

void GameScene::enterGradeAuto(CheckBox& box) {
    setSwitch(&DataManager::autoEnterGrade, box);
}
