/*
 * Maps a machine identifier to a model name by its leading family prefix; model() reads the
 * identifier from the MACHINE setting. An identifier that matches no prefix is returned unchanged.
 */
#include "Class/Core/Helpers/DeviceModel.h"

#include "Platform/Foundation/Settings.h"

#include <array>
#include <string_view>
#include <utility>

std::string DeviceModel::model()
{
    return model(foundation::Settings::get("MACHINE"));
}

std::string DeviceModel::model(const std::string& machine)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kFamilies { {
        { "iPhone", "iPhone" },
        { "iPad", "iPad" },
        { "iPod", "iPod touch" },
    } };
    for (const auto& [prefix, name] : kFamilies) {
        if (machine.starts_with(prefix))
            return std::string(name);
    }
    return machine;
}
