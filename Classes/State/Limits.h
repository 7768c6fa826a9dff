// How many there are of each thing in the game, and how far each upgrade goes.
// The state's arrays, the saved record and the screens' lists are all sized by these.
#pragma once

#include <limits>

inline constexpr int kGradeCount = 28;
inline constexpr int kBottleCount = 3;
inline constexpr int kOpenTimePlusCount = 4;
inline constexpr int kSkillCount = 3;
inline constexpr int kPackageCount = 3;
inline constexpr int kAdRewardKindCount = 5;
inline constexpr int kGoldImageCount = 150;
inline constexpr int kChatRoomCount = 2;
inline constexpr int kChatColorCount = 6;
inline constexpr int kServerStopLineCount = 3;
inline constexpr int kGiftboxCapacity = 30;

inline constexpr int kMaxBottleLevel = 30; // capacity, cool time and next-grade chance alike
inline constexpr int kMaxMergeRateLevel = 50;
inline constexpr int kMaxSkillLevel = 50;
inline constexpr int kMaxGoldPlusLevel = 4;

// Levels that have no top of their own end where their price can no longer be paid: from these on it is past every
// balance, so no saved level can lie above them.
inline constexpr int kMaxRowLevel = 4000;
inline constexpr int kMaxBoardCapacityLevel = 1000;

// Each rename costs this many jewels more than the one before; counted past the last rename whose price is an int,
// the price would leave the range.
inline constexpr int kRenamePriceStep = 20;
inline constexpr int kMaxRenames = std::numeric_limits<int>::max() / kRenamePriceStep;
