#pragma once
// What the program runs: the data directory and the face (window or script).

#include "Platform/Foundation/Value.h"

#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    bool headless { false };
    std::optional<std::filesystem::path> script;
    // A screen pushed once the app has started (OpenableScreens.h).
    std::optional<std::string> openClass;
    bool help { false }; // --help: print the usage and do nothing else
    std::string error; // set when the arguments do not parse
};

AppOptions parseAppOptions(int argc, char** argv);
// What the program takes, for --help and after an argument it does not.
std::string appUsage();

// Starts the application with AppDelegate: its launch builds the window and
// the shell around the home screen. options are the launch options.
void launchApplication(const foundation::Json& options = {});
// Ends the running application and starts it again, its icon showing badge.
void relaunchApplication(const foundation::Json& options, int badge);

// Exit statuses.
int runHeadless(const std::filesystem::path& script, const std::optional<std::string>& openClass = {});
int runWindowed(const std::optional<std::string>& openClass = {});
