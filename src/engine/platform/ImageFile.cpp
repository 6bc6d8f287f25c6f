/*
 * Moves pictures between Image and PNG files through stb, with four bytes per pixel and rows
 * packed without padding.
 */
#include "engine/platform/ImageFile.hpp"

// The one place the stb image code is compiled; everyone else writes PNGs through WritePng.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.hpp"

namespace eng {

bool WritePng(const Image& t_Image, const std::string& t_Path) {
    // Widened before multiplying, so large dimensions do not overflow int; negative ones are
    // refused by the next test.
    const std::size_t expected = static_cast<std::size_t>(t_Image.width) * static_cast<std::size_t>(t_Image.height) * 4;
    if (t_Image.width <= 0 || t_Image.height <= 0 || t_Image.rgba.size() != expected) {
        Log::Error("[ImageFile:WritePng] No picture to write to \"" + t_Path + "\".");
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(t_Path).parent_path();
    if (!parent.empty()) {
        // An error here is not reported on its own: a folder that could not be made shows up as a
        // failed write below.
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    if (stbi_write_png(t_Path.c_str(), t_Image.width, t_Image.height, 4, t_Image.rgba.data(), t_Image.width * 4) == 0) {
        Log::Error("[ImageFile:WritePng] Could not write \"" + t_Path + "\".");
        return false;
    }
    return true;
}

Image ReadPng(const std::string& t_Path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the file's own
    // count.
    unsigned char* data = stbi_load(t_Path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("[ImageFile:ReadPng] Could not read \"" + t_Path + "\": " + stbi_failure_reason());
        return {};
    }
    Image image(w, h);
    // The length is the Image's own buffer size, so Image(w, h) must not allocate more than w * h
    // * 4 bytes.
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    return image;
}

}  // namespace eng
