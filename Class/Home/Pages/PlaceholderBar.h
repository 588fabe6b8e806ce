#pragma once
// What the placeholder pages share beyond their bar: going on to the
// not-yet-open page.

#include "Platform/UI/Controllers/ViewController.h"

// Pushes the not-yet-open page over screen.
void pushNotYetOpenPage(ui::ViewController& screen);
