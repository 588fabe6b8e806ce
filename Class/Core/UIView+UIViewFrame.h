#pragma once
// Width and height of a view's frame.

#include "Platform/UI/View.h"

double width(const ui::View& view);
double height(const ui::View& view);
