#pragma once
// Width and height of a view's frame.

#include "Platform/UI/Views/View.h"

double width(const ui::View& view);
double height(const ui::View& view);
