#pragma once
// Every state machine of the game by name, loaded once from assets/anim and shared by the
// animators that play it. A name is the file's path below the folder without ".json"
// ("characters/survivor"); files ending in ".clips.json" hold shared clips and are read only
// through the controllers that list them. Controllers made in code can be added by name.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class AnimatorLibrary : public Service {
public:
    AnimatorLibrary();

    // Loads every controller file below t_Folder. Returns the number of files that failed (each
    // logged, each registered as an empty controller so that its users still get one).
    int LoadFolder(const std::string& t_Folder);
    // Adds or replaces a controller; animators already playing the old one keep it.
    void Add(const std::string& t_Name, std::shared_ptr<const AnimatorController> t_Controller);

    // Never null: an empty controller (one warning per name) when the name is unknown.
    std::shared_ptr<const AnimatorController> Get(const std::string& t_Name) const;
    // Null when unknown, without a warning.
    std::shared_ptr<const AnimatorController> Find(const std::string& t_Name) const;
    std::size_t size() const { return m_Controllers.size(); }

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>> m_Controllers;
    std::shared_ptr<const AnimatorController> m_Empty;
    mutable std::set<std::string> m_Warned;
};

}  // namespace eng
