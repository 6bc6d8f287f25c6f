#pragma once
// A tiny interface scene for the widget tests: a world with a small picture, a canvas at scale
// 1 over it, the input service, and helpers to place widgets and step frames with a pointer.

#include <string>

#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uitest {

struct UiScene {
    eng::World world;
    eng::Input& input = world.GetService<eng::Input>();
    eng::Renderer& renderer = world.GetService<eng::Renderer>();
    eng::Canvas* canvas = nullptr;

    explicit UiScene(int t_Width = 64, int t_Height = 48) {
        renderer.SetResolution(t_Width, t_Height);
        canvas = &world.CreateObject("Canvas").AddComponent<eng::Canvas>();
        canvas->Scaler().scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
        canvas->Scaler().scaleFactor = 1.0f;
    }

    // A widget anchored at the canvas's bottom-left corner: x, y, w, h in canvas units, y up.
    eng::RectTransform& Widget(const std::string& t_Name, float t_X, float t_Y, float t_W, float t_H,
                               eng::GameObject* t_Parent = nullptr) {
        eng::GameObject& o = world.CreateObject(t_Name, t_Parent ? t_Parent : &canvas->GetGameObject());
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({t_X, t_Y});
        rt.SetSizeDelta({t_W, t_H});
        return rt;
    }

    // Moves the pointer (picture pixels, y down) and steps one frame.
    void Pointer(eng::Vector2 t_Position, bool t_Held) {
        input.SetPointerInside(true);
        input.SetPointer(t_Position, t_Held);
        Step();
    }
    void Step(float t_Delta = 1.0f / 60.0f) {
        world.Frame(t_Delta);
        input.ClearEdges();
    }
};

}  // namespace uitest
