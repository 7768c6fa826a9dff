#include "App/KZSDK.h"

#include "host/Methods.h"
#include "host/ShareSheet.h"

namespace {

// The device's share sheet in the game's own boxes and buttons, as its popups are drawn.
host::ShareSheet::Look shareSheetLook() {
    return {.panelImage = "3.Box/panel.png",
            .fieldImage = "3.Box/inset.png",
            .copyImage = "3.Box/button_mint.png",
            .cancelImage = "3.Box/button_violet.png"};
}

} // namespace

bool KZSDK::isZelvo() {
    const auto method = host::hostMethods().find<bool()>("isZelvo");
    return method && method();
}

void KZSDK::shareGame(const std::string& text) {
    if (const auto method = host::hostMethods().find<void(const std::string&)>("shareGame")) {
        host::ShareSheet::setLook(shareSheetLook());
        method(text);
    }
}
