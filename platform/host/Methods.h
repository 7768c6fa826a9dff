// The named methods that cross the border between the game and the device it runs on, in both directions.
// A method is found by its name and its signature together, so a caller that asks for the wrong shape gets nothing
// rather than a wrong call; a caller that finds nothing falls back to its own default. Safe from any thread.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace host {

class MethodRegistry {
public:
    // Replaces a method of the same name, whatever its signature.
    template <class Signature>
    void define(std::string name, std::function<Signature> method) {
        std::lock_guard lock(mutex);
        methods.insert_or_assign(std::move(name), std::any(std::move(method)));
    }

    void remove(std::string_view name) {
        std::lock_guard lock(mutex);
        if (const auto found = methods.find(name); found != methods.end())
            methods.erase(found);
    }

    // Empty when there is no method of that name, or when it has another signature.
    template <class Signature>
    std::function<Signature> find(std::string_view name) const {
        std::lock_guard lock(mutex);
        const auto found = methods.find(name);
        if (found == methods.end())
            return {};
        if (const auto* method = std::any_cast<std::function<Signature>>(&found->second))
            return *method;
        return {};
    }

private:
    mutable std::mutex mutex;
    std::map<std::string, std::any, std::less<>> methods;
};

// What the device offers the game: "shareGame" (void(const std::string&)), "getDeviceModel" and
// "getDeviceSystemVersion" (std::string()), and whatever a plug-in adds.
MethodRegistry& hostMethods();

// What the game offers the device: "nativeCppShareOK" and "nativeCppShareFail" (void()), which the share sheet
// calls when it closes.
MethodRegistry& nativeMethods();

} // namespace host
