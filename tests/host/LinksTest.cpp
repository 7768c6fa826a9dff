/*
 * Checks which links host::isOpenableLink accepts, and that host::openLink applies the same kind
 * of check before it calls the function installed with setLinkOpener.
 */
#include "host/Links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Links, OnlyWebAndMailLinksLeave) {
    struct Case {
        std::string link;
        bool openable;
    };
    // Case does not matter in the scheme, something must follow it, and spaces or control
    // characters refuse the link. The row with the zero byte gives its length, 22: 20 characters
    // up to the slash, the zero byte and the x. Without the length the string would end at the
    // slash and be an openable link.
    const std::vector<Case> cases = {
        {"https://example.org/gloptrix", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=[Gloptrix]%20abc", true},
        {"", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::isOpenableLink(c.link), c.openable) << c.link;
}

TEST(Links, RefusedLinksNeverReachTheOpener) {
    std::vector<std::string> opened;
    host::setLinkOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    EXPECT_TRUE(host::openLink("https://example.org"));
    EXPECT_FALSE(host::openLink("file:///tmp/x"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});

    // The link passes the check here, so the false comes from the opener itself.
    host::setLinkOpener([](const std::string&) { return false; });
    EXPECT_FALSE(host::openLink("https://example.org"));
    // An empty function takes the opener away, and openLink then returns false.
    host::setLinkOpener({});
    EXPECT_FALSE(host::openLink("https://example.org"));
}

} // namespace
