/*
 * Filters links and hands those that pass to the one opener set for the process. A link must hold
 * no blank or control byte and must start with a listed scheme. The opener is shared between
 * threads, so it is set and copied under a mutex.
 */
#include "host/Links.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <mutex>

namespace host {
namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i])
            return false;
    }
    return true;
}

bool isBlankOrControl(unsigned char c) {
    return c <= ' ' || c == 0x7f;
}

// A refused link is shown with its control characters escaped, so that it cannot steer the terminal.
std::string printable(std::string_view link) {
    // An escape byte, for example, is shown as the four characters \x1b.
    std::string shown;
    for (const unsigned char c : link)
        shown += c < ' ' || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, static_cast<char>(c));
    return shown;
}

struct Opener {
    std::mutex mutex;
    LinkOpener open;
};

Opener& opener() {
    static Opener instance;
    return instance;
}

} // namespace

bool isOpenableLink(std::string_view link) {
    for (const unsigned char c : link)
        if (isBlankOrControl(c))
            return false;
    for (const std::string_view scheme : kSchemes)
        if (startsWithIgnoringCase(link, scheme))
            return link.size() > scheme.size();
    return false;
}

void setLinkOpener(LinkOpener open) {
    std::lock_guard lock(opener().mutex);
    opener().open = std::move(open);
}

bool openLink(std::string_view link) {
    if (!isOpenableLink(link)) {
        std::fputs(fmt::format("gloptrix: refused to open the link \"{}\"\n", printable(link)).c_str(), stderr);
        return false;
    }
    // Copied under the lock but called outside it, so an opener that itself calls setLinkOpener
    // does not deadlock.
    LinkOpener open;
    {
        std::lock_guard lock(opener().mutex);
        open = opener().open;
    }
    return open && open(std::string(link));
}

} // namespace host
