#pragma once
// What the placeholder pages share beyond their bar: going back and on to the
// not-yet-open page.

#include "Platform/UI/Controllers/ViewController.h"

// Pops screen from its navigation controller, animated.
void popPlaceholder(ui::ViewController& screen);
// Pushes the not-yet-open page over screen.
void pushNotYetOpenPage(ui::ViewController& screen);
