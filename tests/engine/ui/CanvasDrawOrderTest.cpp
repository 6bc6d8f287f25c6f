#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/UIImage.hpp"

using namespace eng;

namespace {

// The names of the canvas's images by the drawing order they were given; two images given the
// same order show as one "?" entry, which no expectation holds.
std::vector<std::string> DrawnOrder(const Canvas& t_Canvas) {
    std::map<int, std::string> byOrder;
    for (const UIGraphic* g : t_Canvas.CollectGraphics())
        if (!byOrder.emplace(g->SortingOrder(), g->Name()).second) byOrder[g->SortingOrder()] = "?";
    std::vector<std::string> names;
    for (const auto& [order, name] : byOrder) names.push_back(name);
    return names;
}

}  // namespace

// The canvas orders its tree again only when the tree changed; every kind of change must reach it.
TEST(CanvasDrawOrder, FollowsTheTreeAfterEveryKindOfChange) {
    struct Case {
        const char* change;
        std::function<void(uitest::UiScene&)> apply;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](uitest::UiScene&) {}, {"Back", "Middle", "Front"}},
        {"a later sibling moves under the first",
         [](uitest::UiScene& s) { s.world.Find("Front")->SetParent(s.world.Find("Back")); },
         {"Back", "Front", "Middle"}},
        {"a new image is added first",
         [](uitest::UiScene& s) {
             GameObject& o = s.world.CreateObject("Early", &s.canvas->GetGameObject());
             o.AddComponent<UIImage>();
             s.world.Find("Middle")->SetParent(&o);
         },
         {"Back", "Front", "Early", "Middle"}},
        {"an image is hidden and shown again",
         [](uitest::UiScene& s) {
             GameObject* back = s.world.Find("Back");
             back->SetActive(false);
             s.Step();
             back->SetActive(true);
         },
         {"Back", "Middle", "Front"}},
        {"an image is switched off",
         [](uitest::UiScene& s) { s.world.Find("Middle")->GetComponent<UIImage>()->SetEnabled(false); },
         {"Back", "Front"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        uitest::UiScene scene;
        for (const char* name : {"Back", "Middle", "Front"})
            scene.Widget(name, 0, 0, 4, 4).GetGameObject().AddComponent<UIImage>();
        scene.Step();
        c.apply(scene);
        scene.Step();
        EXPECT_EQ(DrawnOrder(*scene.canvas), c.expected);
    }
}
