#pragma once
// The script commands of the app's platform events:
//   notify JSON        a remote notification arrives while the app runs
//   launchnotify JSON  the app is started again by a tap on that notification
//   background         the app resigns active and goes to the background
//   foreground         the app comes back and becomes active
//   opened             prints the links the app opened since the last opened, one a line
//   camera FILE|none   the next QR-code scanner sees this PNG or JPEG picture, or has no camera
//   wifi off|on        the WiFi interface is absent, or back

#include "Platform/Desktop/HeadlessDriver.h"
#include "Platform/Foundation/Value.h"

#include <functional>

// Starts the app anew with the given launch options, its icon showing badge.
using Relaunch = std::function<void(const foundation::Json& options, int badge)>;

void registerAppCommands(desktop::HeadlessDriver& driver, Relaunch relaunch);
