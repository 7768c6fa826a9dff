// How far a player has come through the tutorial: the values of KZFirebaseManager::tutorialStep.
// The step only grows, one at a time, so a feature's gate reads `step >= TutorialStep::ResearchOpen`.
#pragma once

/// A "Talk" step lasts while the doctor speaks; the "Open" step after it has the feature that he spoke of.
namespace TutorialStep {
enum : int {
    Intro = 0,
    WelcomeTalk = 1,
    FirstRelease = 2,
    FirstMerge = 3,
    CollectionTalk = 4,
    CollectionOpen = 5,
    FirstLevelup = 6,
    ResearchTalk = 7,
    ResearchOpen = 8, // also gifts, auto merge and the bottles' toasts
    QuestTalk = 9,
    QuestOpen = 10, // also the shop
    SkillTalk = 11,
    SkillOpen = 12, // also the scroll buttons
    ChatTalk = 13,
    ChatOpen = 14, // also the notices, the help pages and the sky bonus
    GoldPlusTalk = 15,
    GoldPlusOpen = 16,
    ArtifactTalk = 17,
    ArtifactOpen = 18,
    Last = ArtifactOpen,
};
}
