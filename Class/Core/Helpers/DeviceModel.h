#pragma once
// The device's model name as the platform gives it ("iPhone", "iPad",
// "iPod touch"), from the machine identifier in the setting MACHINE. Screens
// that offer a phone call ask it whether the device can call.

#include <string>

class DeviceModel {
public:
    static std::string model();
    // "iPhone7,2" -> "iPhone", "iPad4,1" -> "iPad", "iPod5,1" -> "iPod touch";
    // any other identifier is its own model name.
    static std::string model(const std::string& machine);
};
