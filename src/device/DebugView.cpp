/*
 * Gathers the marks of the found DebugObjects into one canvas in LateUpdate; Draw, being const,
 * only replays that canvas.
 */
#include "device/DebugView.hpp"

#include "core/DebugObject.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

namespace {
constexpr const char* kDebugViewObject = "Debug View";
}

DebugView::DebugView() { SetSortingLayer(kSortingLayer); }

void DebugView::Install(eng::World& t_World) {
    if (t_World.FindObjectOfType<DebugView>(true) != nullptr) return;
    eng::GameObject& object = t_World.CreateObject(kDebugViewObject);
    t_World.DontDestroyOnLoad(object);
    object.AddComponent<DebugView>();
}

void DebugView::LateUpdate() {
    // Without this the marks of earlier frames would pile up, since nothing else here empties the
    // canvas.
    m_Canvas.Clear();
    for (DebugObject* object : GetWorld().FindObjectsOfType<DebugObject>()) {
        object->m_DebugMode = true;
        object->RequestDebugView(m_Canvas);
    }
}

}  // namespace qm
