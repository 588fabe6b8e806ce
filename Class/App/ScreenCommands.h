#pragma once
// Script commands that act on screens:
//   pick FILE [FILE...] | cancel   answers the photo picker that shows (file
//                                  names without a folder are looked up in the photo library)
//   open CLASS                     pushes a screen of openableScreens()

#include "Platform/Desktop/HeadlessDriver.h"

void registerScreenCommands(desktop::HeadlessDriver& driver);
