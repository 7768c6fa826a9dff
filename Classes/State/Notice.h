// One of the operators' notices, as the ticker shows it. The texts are kept as the operator wrote them.
#pragma once

#include <string>
#include <string_view>

struct Notice {
    static constexpr std::string_view kStoreKey = "0"; // the notice that leads to the game's store page
    static constexpr std::string_view kNoLink = "-";

    std::string key;  // kStoreKey, the one hour in which it shows ("YYYY-MM-DD HH"), or anything else
    std::string text; // a colour digit, then the words
    std::string link; // a URL or kNoLink; under kStoreKey, the version code from which the notice is hidden

    bool operator==(const Notice&) const = default;
};
