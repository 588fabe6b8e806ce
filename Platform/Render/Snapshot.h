#pragma once
// A view's look as a PNG, painted at a scale (the screen's by default).

#include "Platform/UI/View.h"

#include <filesystem>
#include <optional>
#include <string>

namespace render {

std::optional<std::string> snapshotPngBytes(const ui::View& view, double scale = 0);
bool snapshotPng(const ui::View& view, const std::filesystem::path& path, double scale = 0);

} // namespace render
