#pragma once
// What the program runs: the data directory and the face (window or script).

#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    bool headless { false };
    std::optional<std::filesystem::path> script;
    std::string error; // set when the arguments do not parse
};

AppOptions parseAppOptions(int argc, char** argv);

// Builds the key window with the program's first screen.
void launchApplication();

// Exit statuses.
int runHeadless(const std::filesystem::path& script);
int runWindowed();
