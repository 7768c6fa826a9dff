// The game's version: the name that players, the operator and --version see, and the code that the server's
// required version is compared with.
#pragma once

inline constexpr const char* kAppVersion = "1.0.0.4";
inline constexpr int kAppVersionCode = 4;
