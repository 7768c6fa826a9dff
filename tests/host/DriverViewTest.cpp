/*
 * Checks what DriverView reports from live game state: the name of the open popup, looked up in
 * the director's running scene, and the player's id, read from the settings store. Both sources
 * are shared by the whole process, so each test puts its own scene or setting in place before
 * asking.
 */
#include "App/DriverView.h"

#include "Online/KZFirebaseManager.h"
#include "Services/KZUtilManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

engine::NodePtr child(const engine::NodePtr& parent, const std::string& name) {
    auto node = engine::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST(DriverView, ThePopupIsTheTopmostShownKeyInThePopupLayer) {
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    EXPECT_EQ(DriverView::openPopupKey(), std::nullopt) << "no main layer";

    const auto mainLayer = child(scene, KZUtilManager::kMainLayerName);
    const auto popups = child(mainLayer, KZUtilManager::kPopupLayerName);
    // A child with this name does not count as an open popup, so the answer stays empty.
    child(popups, "KZPopupLayer");
    EXPECT_EQ(DriverView::openPopupKey(), std::nullopt) << "a layer with no popup open";

    child(popups, "POPUP_OK_SHARE_GAME");
    const auto later = child(popups, "POPUP_YES_QUIT_GAME");
    EXPECT_EQ(DriverView::openPopupKey(), "POPUP_YES_QUIT_GAME");
    // Hiding the topmost popup uncovers the one below. Hiding the layer then hides that one too,
    // although its own flag still says visible.
    later->setVisible(false);
    EXPECT_EQ(DriverView::openPopupKey(), "POPUP_OK_SHARE_GAME");
    popups->setVisible(false);
    EXPECT_EQ(DriverView::openPopupKey(), std::nullopt);
}

TEST(DriverView, ThePlayerIdIsTheOneTheDeviceKeeps) {
    // The view is made before either value is written, so playerId has to read the setting at the
    // time of the call.
    const auto view = DriverView::make();
    engine::SettingsStore::shared().setString(KZFirebaseManager::kSavedUid, "");
    EXPECT_EQ(view.playerId(), "");
    engine::SettingsStore::shared().setString(KZFirebaseManager::kSavedUid, "QDOI3J");
    EXPECT_EQ(view.playerId(), "QDOI3J");
}

} // namespace
