// The device's share sheet, drawn with the engine in the overlay above the game: the link, "Copy link" and
// "Cancel". Copying puts the link on the clipboard and answers the game's share-success callback; cancelling, the
// back key or a tap beside the sheet answers failure. Only one sheet is open at a time, and each answers once.
// It is drawn in the pictures the game hands it, so that it looks like the game's own boxes; without them it draws
// plain rounded boxes, which need no picture at all.
#pragma once

#include <functional>
#include <string>

namespace host {

class ShareSheet {
public:
    static constexpr const char* kName = "ShareSheet";
    static constexpr const char* kCopyButton = "Button_Copy";
    static constexpr const char* kCancelButton = "Button_Cancel";
    static constexpr const char* kBackdrop = "Panel_Backdrop";
    static constexpr const char* kLinkText = "Text_Link";

    // Nine-slice pictures, by resource path; an empty one is drawn as a plain box.
    struct Look {
        std::string panelImage;  // the sheet
        std::string fieldImage;  // the well that shows the link
        std::string copyImage;   // the button that shares
        std::string cancelImage; // the button that does not
    };
    // Takes effect from the next sheet that opens.
    static void setLook(Look look);

    // Puts text on the clipboard; answers whether it could. Without one, copying fails.
    using Clipboard = std::function<bool(const std::string& text)>;
    static void setClipboard(Clipboard clipboard);

    // Offers "shareGame" among the host's methods.
    static void install();

    // Opens the sheet in the director's overlay, unless one is open already.
    static void open(const std::string& link);
    static bool isOpen();
};

} // namespace host
