// The board's income: the gold per second of the entered rows and the tick that pays it.
#include "Scenes/GameScene.h"

#include "Scenes/NodeLookup.h"
#include "State/DataManager.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <fmt/format.h>
#include <fmt/printf.h>

using namespace engine;

namespace {

constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr const char* kRegularFont = "6.Font/NanumSquareRegular.ttf";

struct LevelColour {
    int fromLevel;
    Color4B colour;
};
// The income label's colour by the row's level, highest first.
constexpr LevelColour kIncomeColours[] = {
    {30, {53, 229, 67, 255}},
    {20, {0, 255, 232, 255}},
    {10, {255, 255, 0, 255}},
    {0, {255, 255, 255, 255}},
};
constexpr int kBoldFromLevel = 10;

Color4B incomeColour(int level) {
    for (const LevelColour& band : kIncomeColours) {
        if (level >= band.fromLevel)
            return band.colour;
    }
    return Color4B::White;
}

} // namespace

void GameScene::checkGetGoldSecond() {
    DataManager& data = DataManager::getInstance();
    double total = 0.0;
    for (int g = 0; g < getMaxGrade() && getGradeLevel(g) > 0; ++g) {
        const double income = data.getGoldGrade(g, false, false);
        auto& label = scenes::need<Text>(scenes::need(row(g), "Panel_Game"), "Text_Gold");
        std::string text = DataManager::getGoldUnit(income);
        const float plus = data.getGradeGoldPlusTotalPercent(g);
        if (plus > 1.f)
            text = fmt::sprintf("%s(+%.0f%%)", text, plus * 100.f - 100.f);
        label.setString(text);
        const int level = data.gradeLevel[g];
        label.setTextColor(incomeColour(level));
        label.setFont(level >= kBoldFromLevel ? kBoldFont : kRegularFont);
        total += income;
    }
    float multiplier = 1.f;
    if (data.skillActive[Skill::GoldIncome])
        multiplier += data.getSkillResultNum(Skill::GoldIncome, false) / 100.f;
    if (data.artifactEffect[0] > 0.f)
        multiplier += data.artifactEffect[0] / 100.f;
    if (feverOn)
        multiplier *= 2.f;
    data.goldPerSecond = multiplier * total;
    refreshTopLabel(4);
}

void GameScene::updateGold(float dt) {
    DataManager& data = DataManager::getInstance();
    data.setGold(GoldReason::Income, data.goldPerSecond * dt);
    refreshTopLabel(2);
    checkBottomAlram(1);
    checkBottomAlram(5);
    for (int g = 0; g < getMaxGrade() && getGradeLevel(g) > 0; ++g) {
        scenes::need<Widget>(scenes::need(row(g), "Panel_Game"), fmt::format("Button_Levelup_{}", g))
            .setEnabled(checkGradeLevelup(g));
    }
}
