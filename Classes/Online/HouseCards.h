// The game's own cards for the ads plug-in: tips about the game with one of its pictures, drawn from
// 0.Node/Ads/Banner.csb, Center.csb and Reward.csb in the player's language.
#pragma once

#include "plugins/Ads.h"

plugins::HouseCards makeHouseCards();
