// velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS]
// The data directory also comes from VELMORA_HOME (see AppSettings). Without --headless the
// program opens its window.

#include "Class/App/AppLaunch.h"
#include "Class/Core/Shell/AppSettings.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PrivateFiles.h"
#include "Platform/Foundation/Settings.h"

#include <iostream>

int main(int argc, char** argv)
{
    foundation::createFilesPrivately();
    // Before anything reads a path or a setting.
    AppSettings::start();
    const AppOptions options = parseAppOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "velmora: " << options.error << "\nusage: velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS]" << std::endl;
        return 2;
    }
    if (options.dataDir)
        foundation::Paths::setDataDir(*options.dataDir);
    foundation::makePrivate(foundation::Paths::dataDir());
    foundation::Settings::reload();

    if (options.headless) {
        if (!options.script) {
            std::cerr << "velmora: --headless needs --script FILE (there is nothing to show without a window)" << std::endl;
            return 2;
        }
        return runHeadless(*options.script, options.openClass);
    }
    return runWindowed(options.openClass);
}
