#pragma once
// A small picture to check drawing pixel by pixel: a world with a 32 x 32 renderer and a
// pixel-perfect camera at the origin (so world (0, 0) is the corner between pixels 15 and 16),
// sprites written as character grids, and the picture read back as the same kind of grid.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace render_test {

// '#' 0, 'o' 128, '.' 255, ' ' clear; rows from the top.
inline eng::Sprite MakeSprite(const std::vector<std::string>& t_Rows, eng::Vector2 t_Pivot,
                              std::string t_Name = "test") {
    eng::Sprite s;
    s.name = std::move(t_Name);
    s.height = static_cast<int>(t_Rows.size());
    s.width = static_cast<int>(t_Rows.front().size());
    s.pivot = t_Pivot;
    for (const std::string& row : t_Rows) {
        for (const char c : row) {
            s.luminance.push_back(c == '#' ? 0 : c == 'o' ? 128 : 255);
            s.alpha.push_back(c == ' ' ? 0 : 255);
        }
    }
    return s;
}

// Luminance as a character: 0 '#', 128 'o', 255 '.', the background (50) '-', others '?'.
inline char Glyph(std::uint8_t t_Luminance) {
    switch (t_Luminance) {
        case 0: return '#';
        case 128: return 'o';
        case 255: return '.';
        case 50: return '-';
        default: return '?';
    }
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr std::uint8_t kBackground = 50;

    void SetUp() override {
        renderer.SetResolution(32, 32);
        GameObject& cam = world.CreateObject("Camera");
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetBackground(kBackground);
    }

    using GameObject = eng::GameObject;

    eng::SpriteRenderer& AddSprite(const eng::Sprite& t_Sprite, eng::Vector3 t_At,
                                   const std::string& t_Name = "Sprite") {
        GameObject& o = world.CreateObject(t_Name);
        o.GetTransform().SetPosition(t_At);
        return o.AddComponent<eng::SpriteRenderer>(&t_Sprite);
    }

    // The rendered picture's rows y0 .. y0 + h - 1, columns x0 .. x0 + w - 1.
    std::vector<std::string> Picture(int t_X, int t_Y, int t_W, int t_H) {
        renderer.RenderFrame();
        std::vector<std::string> rows;
        for (int y = t_Y; y < t_Y + t_H; ++y) {
            std::string row;
            for (int x = t_X; x < t_X + t_W; ++x) row += Glyph(renderer.GetFramebuffer().Get(x, y));
            rows.push_back(row);
        }
        return rows;
    }

    // Columns whose pixel at row t_Y is not background, as a string of glyphs over the whole width.
    std::string Row(int t_Y) { return Picture(0, t_Y, 32, 1)[0]; }

    eng::World world;
    eng::Renderer& renderer = world.GetService<eng::Renderer>();
    eng::Camera* camera = nullptr;
};

}  // namespace render_test
