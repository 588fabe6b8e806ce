#pragma once
// Writes a drawn picture as a palette PNG: a flat colour with one label has a
// few dozen colours, and one byte a pixel (or less) compresses to a fraction
// of Cairo's four. Pictures with more colours lose their lowest bits until
// 256 are left.

#include <cairo.h>

#include <string>

bool writePalettePng(cairo_surface_t* surface, const std::string& path);
