// velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS] | --help
// The data directory also comes from VELMORA_HOME (see AppSettings). Without --headless the
// program opens its window.

#include "Class/App/AppLaunch.h"
#include "Class/Core/Shell/AppSettings.h"
#include "Platform/Foundation/FolderLock.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PrivateFiles.h"
#include "Platform/Foundation/ReplacedFiles.h"
#include "Platform/Foundation/Settings.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    foundation::createFilesPrivately();
    // Before anything reads a path or a setting.
    AppSettings::start();
    const AppOptions options = parseAppOptions(argc, argv);
    if (options.help) {
        std::cout << appUsage() << std::flush;
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "velmora: " << options.error << "\n" << appUsage() << std::flush;
        return 2;
    }
    if (options.dataDir)
        foundation::Paths::setDataDir(*options.dataDir);
    // One copy of the app per data folder: each keeps the preferences in
    // memory and writes them whole, so a second copy would undo the first's
    // changes. The second one leaves before it changes anything. The lock
    // stays until the process ends, past main and the static destructors.
    // velmora.lock stands in for a folder that cannot be locked itself (NFS).
    const auto dataDir = foundation::Paths::dataDir();
    std::string lockFailure;
    switch (foundation::FolderLock::holdUntilExit(dataDir, foundation::Paths::appName() + ".lock", &lockFailure)) {
    case foundation::FolderLock::Outcome::Held:
        // Nothing else writes in the folder now: a temporary file of a file
        // the app replaces whole is what a write killed before its rename
        // left. Only those go; the student's own files stay, whatever their names.
        foundation::ReplacedFiles::removeLeftovers();
        break;
    case foundation::FolderLock::Outcome::HeldByAnother:
        std::cerr << "velmora: another Velmora is using " << dataDir.string() << std::endl;
        return 1;
    case foundation::FolderLock::Outcome::Failed:
        std::cerr << "velmora: cannot lock the data folder " << dataDir.string() << " (" << lockFailure
                  << "); without the lock another Velmora could use it at the same time" << std::endl;
        return 1;
    case foundation::FolderLock::Outcome::ReadOnly:
        // A folder that takes no writes from this copy: nothing it does there
        // can undo another copy's changes.
        foundation::log("data folder: read-only, cannot take its lock (" + lockFailure + "); running without it");
        break;
    }
    foundation::makePrivate(dataDir);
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
