// What the game state tells the main scene when a change of its own has to show on screen. The main scene
// provides it while it runs; with none set the state changes all the same and nothing is shown.
#pragma once

class StateListener {
public:
    virtual ~StateListener() = default;

    /// The player has gained one level: the level-up popup, the level's coin and the tutorial's level steps.
    virtual void levelledUp() = 0;

    /// The jewel balance has changed: the top bar's jewel count.
    virtual void jewelsChanged() = 0;

    /// A grade's gold-plus was raised and now adds `percent` to its income: the toast that says so.
    virtual void goldPlusBought(int grade, int percent) = 0;
};
