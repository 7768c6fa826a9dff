// What an artifact is: one of fifty kinds at one of five grades, stored as a single number.
// The kind decides which of eight effects it has.
#pragma once

#include <array>

inline constexpr int kArtifactCount = 50; // kinds, and slots to hold them
inline constexpr int kMaxArtifactGrade = 5;
inline constexpr int kEmptyArtifactSlot = -1;

/// Indexes of DataManager::artifactEffect.
namespace ArtifactType {
enum : int {
    GoldIncome,
    MergeRate,
    Bottle1CoolTime,
    Bottle1Next,
    Bottle2CoolTime,
    Bottle2Next,
    Bottle3CoolTime,
    Bottle3Next,
};

constexpr int bottleCoolTime(int bottle) {
    return Bottle1CoolTime + 2 * bottle;
}

constexpr int bottleNext(int bottle) {
    return Bottle1Next + 2 * bottle;
}
} // namespace ArtifactType
inline constexpr int kArtifactTypeCount = 8;

/// What one grade adds to a stored artifact.
inline constexpr int kArtifactGradeStep = 100;

constexpr int artifactValue(int grade, int kind) {
    return grade * kArtifactGradeStep + kind;
}

constexpr int artifactGrade(int value) {
    return value / kArtifactGradeStep;
}

constexpr int artifactKind(int value) {
    return value % kArtifactGradeStep;
}

/// The ArtifactType of a kind. Each ten kinds join the draw together, so the later bottles' effects come late.
constexpr int artifactType(int kind) {
    constexpr std::array<int, kArtifactCount> kTypes{
        0, 0, 0, 1, 1, 1, 2, 2, 3, 3, //
        0, 0, 1, 1, 2, 2, 3, 3, 4, 5, //
        0, 0, 1, 1, 2, 3, 4, 5, 6, 7, //
        0, 0, 1, 1, 4, 4, 5, 5, 6, 7, //
        0, 1, 4, 5, 6, 6, 6, 7, 7, 7,
    };
    return kTypes.at(kind);
}
