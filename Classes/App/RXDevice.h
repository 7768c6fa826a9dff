// The device's model and system version, as its host reports them; the empty text when it does not.
#pragma once

#include <string>

class RXDevice {
public:
    static std::string getDeviceModel();
    static std::string getDeviceSystemVersion();
};
