#pragma once
// Stretchable bundle pictures: the caps stay, a one-point middle stretches.

#include "Platform/Media/Image.h"

#include <string>

// resizedImage(name, 0.5, 0.5).
media::ImagePtr resizedImage(const std::string& name);
// The left cap is the whole part of width × xPos, the top cap the whole part of
// height × yPos (in points).
media::ImagePtr resizedImage(const std::string& name, double xPos, double yPos);
