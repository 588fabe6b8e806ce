#pragma once
// Script commands that act on screens:
//   pick FILE [FILE...] | cancel   answers the photo picker that shows with taps on
//                                  the cells of these library photos and its "完成",
//                                  or on its "取消" (desktop::pickPhotos); names without
//                                  a folder are looked up in the photo library
//   open CLASS                     pushes a screen of openableScreens()
//   share success|failure|cancel   answers the share sheet that shows as a finger does:
//                                  taps its first platform (failure: which refuses the
//                                  share), or its "取消"

#include "Platform/Desktop/HeadlessDriver.h"

void registerScreenCommands(desktop::HeadlessDriver& driver);
