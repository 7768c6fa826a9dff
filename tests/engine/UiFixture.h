// A running scene for the widget tests, with the pointer and keys fed in as the host feeds them.
#pragma once

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// The director and the input dispatcher are shared by all tests in the process, so SetUp puts them
// into a known state and TearDown lets go of the press, the keyboard and the scene.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::addSearchPath("res");
        engine::Director& director = engine::Director::instance();
        director.resume();
        director.setOverlay(nullptr);
        // Frame and design size are equal, so pointer positions are scene positions with no
        // scaling or border.
        director.setFrameSize({1080.f, 1920.f});
        director.setDesignResolution({1080.f, 1920.f}, engine::ViewFit::Letterbox);
        engine::InputDispatcher::install();
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }

    // Closing the keyboard can call a field's delegate. That works here because TearDown runs
    // before the derived fixture's members are destroyed.
    void TearDown() override {
        engine::InputDispatcher::instance().cancelPress();
        if (auto field = engine::InputDispatcher::instance().getKeyboardHolder())
            field->closeKeyboard();
        engine::Director::instance().setOverlay(nullptr);
        engine::Director::instance().runWithScene(nullptr);
    }

    static engine::InputSink& input() { return engine::Director::instance().input(); }
    static void press(engine::Vec2 p) { input().pointerDown(p); }
    static void move(engine::Vec2 p) { input().pointerMove(p); }
    static void release(engine::Vec2 p) { input().pointerUp(p); }
    static void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    static void key(engine::Key k) {
        input().keyDown(k);
        input().keyUp(k);
    }
    // Advances time without drawing; at the default step, 60 frames are one second.
    static void frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            engine::Director::instance().step(seconds);
    }

    // A widget with its bottom left corner at `box.origin` that records its clicks by name.
    template <class W>
    std::shared_ptr<W> place(engine::Node& parent, std::shared_ptr<W> widget, const std::string& name,
                             engine::Rect box) {
        widget->setName(name);
        widget->setAnchorPoint({0.f, 0.f});
        widget->setPosition(box.origin);
        widget->setContentSize(box.size);
        widget->setClickCallback([this](engine::Widget& sender) { clicks.push_back(sender.getName()); });
        // With a scroll view as the parent the widget goes into its inner container, so the box is
        // then in content coordinates.
        parent.addChild(widget);
        return widget;
    }

    engine::ScenePtr scene;
    std::vector<std::string> clicks;
};

} // namespace uitest
