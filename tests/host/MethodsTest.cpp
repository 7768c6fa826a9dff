/*
 * Checks that host::MethodRegistry finds a method by its exact name and signature together, and
 * that removing an unknown name does no harm. Each test has a registry of its own.
 */
#include "host/Methods.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Methods, FoundByNameAndSignatureTogether) {
    host::MethodRegistry registry;
    registry.define<std::string()>("getDeviceModel", [] { return std::string("Linux x86_64"); });

    const auto model = registry.find<std::string()>("getDeviceModel");
    ASSERT_TRUE(model);
    EXPECT_EQ(model(), "Linux x86_64");

    EXPECT_FALSE(registry.find<bool()>("getDeviceModel")) << "another signature finds nothing";
    EXPECT_FALSE(registry.find<std::string()>("getdevicemodel")) << "names are exact";
    EXPECT_FALSE(registry.find<bool()>("isZelvo"));
}

TEST(Methods, DefiningAgainReplacesAndRemovingForgets) {
    host::MethodRegistry registry;
    registry.define<bool()>("isZelvo", [] { return true; });
    // The second definition differs in signature, yet it displaces the first: a name holds one
    // method, whatever its signature.
    registry.define<void(const std::string&)>("isZelvo", [](const std::string&) {});
    EXPECT_FALSE(registry.find<bool()>("isZelvo"));
    EXPECT_TRUE(registry.find<void(const std::string&)>("isZelvo"));

    registry.remove("isZelvo");
    registry.remove("neverDefined");
    EXPECT_FALSE(registry.find<void(const std::string&)>("isZelvo"));
}

} // namespace
