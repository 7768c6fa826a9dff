// Feeds arbitrary bytes to the JSON parser and checks that whatever it accepts dumps to text that reads back the same.
// The extension keeps it out of the normal build. Run it from the repository's top, for as long as you like:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -IClasses
//       tests/fuzz/JsonFuzz.cc Classes/Json/*.cpp -o /tmp/json_fuzz && /tmp/json_fuzz -max_total_time=300
#include "Json/Json.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds, const char* what, std::string_view text) {
    if (holds)
        return;
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// A null on its own dumps as the empty text, which reads as nothing; and a lone number beyond the range of a float
// dumps as "null", which reads back as that null. Neither can come back as itself.
bool readable(std::string_view dumped) {
    return !dumped.empty() && dumped != "null";
}

void checkRoundTrip(const json98::Json& value) {
    const std::string dumped = value.dump();
    if (!readable(dumped))
        return;
    json98::JsonParser parser(dumped);
    const json98::Json again = parser.parse();
    require(again.is_valid(), "a dump does not read back", dumped);
    require(again.dump() == dumped, "a dump reads back differently", dumped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json98::JsonParser parser(text);
    const json98::Json value = parser.parse();
    require(!parser.failed() || !value.is_valid(), "a failed parse looks valid", text);
    require(parser.failed() == !parser.error().empty(), "a failure has no message", text);
    if (value.is_valid())
        checkRoundTrip(value);
    value.JsonAtPath(text);
    return 0;
}
