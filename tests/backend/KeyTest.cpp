/*
 * Checks which keys may name a node in the tree and in what order a node's children stand.
 * isValidKey judges one key, keyPrecedes orders two, a Path strings keys together and is no better
 * than its worst one, and a Snapshot lists its children in key order. The tests work on plain
 * values in memory and open no store.
 */
#include "backend/Path.h"
#include "backend/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using backend::isValidKey;

TEST(Keys, AreOneTo768BytesOfUtf8WithoutSeparatorsOrControls) {
    struct Case {
        std::string key;
        bool valid;
    };
    // The guest name is two literals because a hex escape takes in every hex digit after it, and
    // ABC123 is made of nothing else. The nul case gives its length, 4, since a string made from
    // the bare literal would stop before the nul and be an ordinary valid key.
    const Case cases[] = {
        {"a", true},
        {"C_1234", true},
        {"\xec\x86\x90\xeb\x8b\x98"
         "ABC123",
         true}, // a guest name
        {"201221_09:05:07_ABC123", true},
        {"with space and -_:!~", true},
        {std::string(768, 'k'), true},
        {std::string(256, 'x') + "\xf0\x9f\x8e\x88", true}, // 260 bytes, an emoji at the end
        {"", false},
        {std::string(769, 'k'), false},
        {"a/b", false},
        {"a.b", false},
        {"#", false},
        {"$", false},
        {"[", false},
        {"]", false},
        {"tab\there", false},
        {std::string("nul\0", 4), false},
        {"del\x7f", false},
        {"next\xc2\x85line", false}, // U+0085, a control character too
        {"\xff\xfe", false},         // not UTF-8
        {"\xe2\x82", false},         // cut inside a character
    };
    // PrintToString escapes bytes that cannot be shown, so a failing key with a control or broken
    // UTF-8 in it can still be told from the others.
    for (const auto& [key, valid] : cases)
        EXPECT_EQ(isValidKey(key), valid) << testing::PrintToString(key);
    // A multi-byte character right at the limit is still counted in bytes.
    EXPECT_FALSE(isValidKey(std::string(767, 'k') + "\xc3\xa9"));
}

TEST(Keys, SortIntegersByValueFirstThenTheRestByBytes) {
    // 07 has a leading zero and 99999999999999999999 is beyond the largest signed 64-bit integer,
    // 9223372036854775807, so both count as text and come after the integers. By bytes alone 10
    // would stand before 2.
    std::vector<std::string> keys = {
        "b", "10", "n", "07", "-3", "2", "a", "9223372036854775807", "99999999999999999999", "0", "B", "\xec\x86\x90"};
    std::ranges::sort(keys, backend::keyPrecedes);
    const std::vector<std::string> expected = {
        "-3", "0", "2", "10", "9223372036854775807", "07", "99999999999999999999", "B", "a", "b", "n", "\xec\x86\x90"};
    EXPECT_EQ(keys, expected);
}

TEST(Paths, KeepEveryKeyAsGivenAndRefuseABadOne) {
    const backend::Path typed{"Name", "a/b"};
    EXPECT_EQ(typed.keys().size(), 2u) << "a key is never split";
    EXPECT_FALSE(typed.isValid());
    EXPECT_FALSE((backend::Path{"Name", ""}).isValid()) << "nor dropped";
    // The two slashes enclose an empty key, which is kept and makes the path bad. A single leading
    // slash, as below, adds no key.
    EXPECT_FALSE(backend::Path::parse("a//b").isValid());
    EXPECT_TRUE(backend::Path::parse("/Server/U/b").isValid());
    EXPECT_EQ(backend::Path::parse("/Server/U/b"), (backend::Path{"Server", "U", "b"}));
    EXPECT_TRUE(backend::Path::parse("").keys().empty());

    backend::Path deep;
    // child gives back a new path and leaves its own as it was, so deep still has exactly
    // kMaxPathKeys keys when the last line tries one more.
    for (std::size_t depth = 0; depth < backend::kMaxPathKeys; ++depth)
        deep = deep.child("k");
    EXPECT_TRUE(deep.isValid());
    EXPECT_FALSE(deep.child("k").isValid());
}

TEST(Snapshots, ListChildrenInKeyOrderAndFindThem) {
    using backend::Snapshot;
    // The children are given out of order, and gone has no value, so it counts as absent and is
    // not listed. 201221_09:05:07_ABC123 starts with digits but is no integer, hence its place
    // after 10.
    const Snapshot node("CB", std::vector<Snapshot>{Snapshot("n", 2), Snapshot("201221_09:05:07_ABC123", "Bo"),
                                                    Snapshot("10", 1), Snapshot("9", 1), Snapshot("gone")});
    std::vector<std::string> keys;
    for (const auto& child : node.children())
        keys.push_back(child.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "10", "201221_09:05:07_ABC123", "n"}));
    EXPECT_EQ(node.child("n").value(), backend::Value(2));
    EXPECT_FALSE(node.hasChild("gone"));
    EXPECT_FALSE(node.child("missing").exists());
    EXPECT_TRUE(node.value().isNull());
}

} // namespace
