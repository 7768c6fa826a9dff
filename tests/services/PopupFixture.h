// A running scene with a main layer, stepped frame by frame, for the popups and toasts to show on.
#pragma once

#include "SceneFixture.h"

#include "App/DriverView.h"
#include "Services/KZPopupLayer.h"

class PopupFixture : public SceneFixture {
protected:
    void SetUp() override { mainLayer = runSceneWithMainLayer(); }

    void TearDown() override {
        // Answer whatever is still open or waiting, so that the next test starts with nothing pending.
        for (int i = 0; i < 20; ++i) {
            closeWhateverIsOpen();
            run(0.5);
        }
        engine::Director::instance().runWithScene(nullptr);
        auto& data = DataManager::getInstance();
        data.popupOkOpen = data.popupYesNoOpen = false;
        data.helpShowing = false;
        data.dataLoaded = false;
        engine::Director::instance().resume();
    }

    static void closeWhateverIsOpen() { util().closePopupByBackKey(); }

    static KZUtilManager& util() { return KZUtilManager::getInstance(); }

    std::shared_ptr<KZPopupLayer> popupLayer() const {
        return mainLayer->getChildByName<KZPopupLayer>(KZUtilManager::kPopupLayerName);
    }

    // The open popup's key as the screen tells it: what the driver reads.
    static std::string openKey() { return DriverView::openPopupKey().value_or(""); }

    // Presses and releases the centre of a node of the popup layer, through the real hit test.
    void tap(const std::string& name) const { SceneFixture::tap(*popupLayer(), name); }

    bool toastShowing() const {
        const auto layer = popupLayer();
        const auto strip = layer ? layer->findDescendant("Panel_Auto") : nullptr;
        return strip && layer->isVisible() && strip->isVisible();
    }

    engine::NodePtr mainLayer;
};
