// What the device calls back into the game: the share sheet's two results, "nativeCppShareOK" and
// "nativeCppShareFail". The device may call them on any thread, so a handler only hands its work to the engine.
#pragma once

#include <functional>

namespace NativeCallbacks {

// The share results are handled by the game's utilities (KZUtilManager::shareGameOK and shareGameFail), which
// connect themselves here; until they do, a finished share is not answered.
void connectShare(std::function<void()> shareOK, std::function<void()> shareFail);

} // namespace NativeCallbacks
