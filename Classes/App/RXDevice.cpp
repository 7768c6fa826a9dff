/*
 * Looks the host method up by name on each query, so nothing is kept here between calls.
 */
#include "App/RXDevice.h"

#include "host/Methods.h"

namespace {

std::string askHost(std::string_view name) {
    const auto method = host::hostMethods().find<std::string()>(name);
    return method ? method() : std::string();
}

} // namespace

std::string RXDevice::getDeviceModel() {
    return askHost("getDeviceModel");
}

std::string RXDevice::getDeviceSystemVersion() {
    return askHost("getDeviceSystemVersion");
}
