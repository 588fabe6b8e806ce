#pragma once
// A view's look as a PNG, painted at a scale (the screen's by default),
// after what is marked in it has been laid out.

#include "Platform/UI/Views/View.h"

#include <filesystem>
#include <optional>
#include <string>

namespace render {

std::optional<std::string> snapshotPngBytes(ui::View& view, double scale = 0);
bool snapshotPng(ui::View& view, const std::filesystem::path& path, double scale = 0);

} // namespace render
