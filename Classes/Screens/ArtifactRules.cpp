// The artifact tables and draws: what each kind does at each grade, and how a purchase picks one.
#include "Screens/ArtifactLayer.h"

#include "Services/KZTextManager.h"
#include "State/Artifacts.h"
#include "State/DataManager.h"
#include "engine/Random.h"

#include <fmt/format.h>

namespace {

// What one grade of an artifact gives, by type.
constexpr std::array<float, kArtifactTypeCount> kEffectPerGrade{10.f, 0.1f, 0.05f, 1.f, 0.05f, 1.f, 0.05f, 1.f};

constexpr std::array<engine::Color3B, 4> kGradeColours{
    engine::Color3B{255, 255, 255}, {30, 255, 0}, {0, 255, 255}, {238, 53, 238}};
constexpr engine::Color3B kTopGradeColour{255, 0, 0};

// The kinds a purchase draws from grow by ten at these numbers of slots bought.
struct KindBand {
    int lastSlotsBought;
    int upperKind;
};
constexpr std::array<KindBand, 4> kKindBands{{{4, 9}, {14, 19}, {24, 29}, {34, 39}}};
constexpr int kLastKind = kArtifactCount - 1;

// A grade draw of 0..99: 1 % grade 5, 3 % grade 4, 6 % grade 3, 20 % grade 2 and 70 % grade 1.
struct GradeBand {
    int lastRoll;
    int grade;
};
constexpr std::array<GradeBand, 5> kGradeBands{{{0, 5}, {3, 4}, {9, 3}, {29, 2}, {99, 1}}};

} // namespace

int ArtifactLayer::getArtifactType(int kind) {
    return artifactType(kind);
}

float ArtifactLayer::getArtifactEffectNum(int kind, int grade) {
    return static_cast<float>(grade) * kEffectPerGrade.at(getArtifactType(kind));
}

engine::Color3B ArtifactLayer::getArtfiactTextColor(int grade) {
    if (grade >= 1 && grade <= static_cast<int>(kGradeColours.size()))
        return kGradeColours[grade - 1];
    return kTopGradeColour;
}

std::string ArtifactLayer::getArtifactDetail(int kind, int grade) {
    const auto& texts = KZTextManager::getInstance();
    const double effect = getArtifactEffectNum(kind, grade);
    const int type = getArtifactType(kind);
    switch (type) {
    case ArtifactType::GoldIncome:
        return texts.getStringForKey("ARTIFACT_DETAIL_0", effect);
    case ArtifactType::MergeRate:
        return texts.getStringForKey("ARTIFACT_DETAIL_1", effect);
    case ArtifactType::Bottle1CoolTime:
    case ArtifactType::Bottle2CoolTime:
    case ArtifactType::Bottle3CoolTime:
        return texts.getStringForKey("ARTIFACT_DETAIL_2", effect);
    default:
        // The grade of Zorby that the bottle's luck brings out: 2, 4 or 6.
        return texts.getStringForKey("ARTIFACT_DETAIL_3", type - 1, effect);
    }
}

int ArtifactLayer::kindBound(int slotsBought) {
    for (const auto& band : kKindBands)
        if (slotsBought <= band.lastSlotsBought)
            return band.upperKind;
    return kLastKind;
}

int ArtifactLayer::drawKind(engine::Random& random, int slotsBought, const std::array<bool, kArtifactCount>& owned) {
    // The range holds at least slotsBought + 1 kinds and every owned kind lies in it, so while a slot is left to
    // buy a free kind exists; with none left there is nothing to draw.
    if (slotsBought >= kArtifactCount)
        return -1;
    const int upper = kindBound(slotsBought);
    int kind = random.integer(0, upper);
    while (owned.at(kind))
        kind = random.integer(0, upper);
    return kind;
}

int ArtifactLayer::drawGrade(engine::Random& random) {
    const int roll = random.integer(0, 99);
    for (const auto& band : kGradeBands)
        if (roll <= band.lastRoll)
            return band.grade;
    return 1;
}

bool ArtifactLayer::rebirthAllowed() {
    constexpr int kRowsForRebirth = 8;
    const auto& data = DataManager::getInstance();
    return data.gradeNum >= kRowsForRebirth && data.gradeLevel[kRowsForRebirth - 1] >= RowState::Entered;
}
