// Links that leave the game for the browser or the mail program.
// Only web and mail links leave: the text of a link may come from the database, so a file, a local program's scheme
// or a malformed link is refused here, before anything sees it. Links are never given to a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// An http, https or mailto link with something after its scheme, and no spaces or control characters.
bool isOpenableLink(std::string_view link);

// How the running program opens a link that passed the filter; answers whether it could. The window opens it in the
// desktop's browser; the driver only records it.
using LinkOpener = std::function<bool(const std::string& link)>;
void setLinkOpener(LinkOpener opener);

// False when the link is refused, when no opener is set, or when the opener fails. Refusals are said on standard
// error, so that a broken link in the database can be found.
bool openLink(std::string_view link);

} // namespace host
