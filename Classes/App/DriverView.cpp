/*
 * Finds the popup in front by walking down by name from the running scene through the main layer
 * to the popup layer. It hands this search and the read of the saved player id over as functions,
 * so both look at the game when called, not when the view is made.
 */
#include "App/DriverView.h"

#include "Online/KZFirebaseManager.h"
#include "Services/KZUtilManager.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

#include <ranges>

namespace DriverView {

std::optional<std::string> openPopupKey() {
    const auto& scene = engine::Director::instance().getRunningScene();
    const auto mainLayer = scene ? scene->getChildByName(KZUtilManager::kMainLayerName) : nullptr;
    const auto popups = mainLayer ? mainLayer->getChildByName(KZUtilManager::kPopupLayerName) : nullptr;
    // A hidden layer counts as no popup, even while its children are marked visible.
    if (!popups || !popups->isVisible())
        return std::nullopt;
    // Children are kept in draw order, so the last shown popup is the one on top.
    for (const auto& popup : std::views::reverse(popups->getChildren()))
        if (popup->isVisible() && popup->getName().starts_with(kPopupKeyPrefix))
            return popup->getName();
    return std::nullopt;
}

host::DriverView make() {
    return {[] { return engine::SettingsStore::shared().getString(KZFirebaseManager::kSavedUid); }, openPopupKey};
}

} // namespace DriverView
