#pragma once
// PNG files of pictures: screenshots, the headless run's frames, and tests reading them back.
// Failures return false (or an empty image) with a log line naming the file; nothing throws.

#include <string>

#include "engine/base/Image.hpp"

namespace eng {

bool WritePng(const Image& t_Image, const std::string& t_Path);
// An empty image (width 0) when the file is missing or not a PNG.
Image ReadPng(const std::string& t_Path);

}  // namespace eng
