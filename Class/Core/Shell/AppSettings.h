#pragma once
// Velmora's settings: the servers it talks to, its keys and the device it
// stands for, each with the default that points at the reference server on
// loopback. The program gives them at start, before anything reads a path or
// a setting; test programs do the same.

namespace AppSettings {

// The name the data folder (~/.velmora), velmora.conf, velmora.plist and the
// VELMORA_<NAME> environment variables are called after.
inline constexpr const char* kAppName = "velmora";

// Names the app to the platform, registers the defaults below and gives it
// the list of the files the app replaces whole (AppFiles.h). Safe to call
// more than once.
void start();

} // namespace AppSettings
