/*
 * Registers the game's two share handlers under the names by which the device's side calls them.
 */
#include "App/NativeCallbacks.h"

#include "host/Methods.h"

namespace NativeCallbacks {

void connectShare(std::function<void()> shareOK, std::function<void()> shareFail) {
    host::nativeMethods().define<void()>("nativeCppShareOK", std::move(shareOK));
    host::nativeMethods().define<void()>("nativeCppShareFail", std::move(shareFail));
}

} // namespace NativeCallbacks
