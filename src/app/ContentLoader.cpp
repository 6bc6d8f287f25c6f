/*
 * Builds one path per kind of content from the root of the world's ContentFolder service, hands it
 * to that kind's library and adds up the failure counts. The root must be set before the call, as
 * the launcher does with SetRoot. A failure stops nothing: the later libraries still load, and the
 * total only picks the level of the closing log line and goes back to the caller.
 */
#include "app/ContentLoader.hpp"

#include <string>

#include "characters/PlayerData.hpp"
#include "enemies/EnemyData.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "upgrades/UpgradeLibrary.hpp"
#include "weapons/WeaponLibrary.hpp"

namespace qm {

int LoadContent(eng::World& t_World) {
    const eng::ContentFolder& content = t_World.GetService<eng::ContentFolder>();
    int failures = 0;
    failures += t_World.GetService<eng::SpriteLibrary>().LoadFolder(content.Path("sprites"));
    failures += t_World.GetService<eng::PaletteLibrary>().LoadFolder(content.Path("palettes"));
    failures += t_World.GetService<eng::FontLibrary>().LoadFolder(content.Path("fonts"));
    failures += t_World.GetService<eng::AnimatorLibrary>().LoadFolder(content.Path("anim"));
    failures += t_World.GetService<eng::TweenLibrary>().LoadFolder(content.Path("tweens"));
    failures += t_World.GetService<eng::ParticleLibrary>().LoadFolder(content.Path("particles"));
    failures += t_World.GetService<eng::AudioLibrary>().LoadFolder(content.Path("audio"));
    // The designer data of the classes and their guns: read now so that a broken file is reported
    // at start-up rather than when the first run begins.
    failures += t_World.GetService<WeaponLibrary>().LoadFolder(content.Path("weapons"));
    failures += t_World.GetService<PlayerDataLibrary>().LoadFolder(content.Path("players"));
    failures += t_World.GetService<EnemyDataLibrary>().LoadFolder(content.Path("enemies"));
    // Upgrades sit in a single catalogue file, so this library takes a file's path where the
    // others take a folder's.
    failures += t_World.GetService<UpgradeLibrary>().LoadFile(content.Path(UpgradeLibrary::kCatalogueFile));
    const std::string summary = "[Content] Loaded " + std::to_string(t_World.GetService<eng::SpriteLibrary>().size()) +
                                " sprites from " + content.Root().string();
    // Two bad sprites and one bad weapon make failures 3 and the line a warning, which still shows
    // under --quiet; the success line is Info and is dropped there.
    if (failures > 0)
        eng::Log::Warning(summary + "; " + std::to_string(failures) + " file(s) could not be used (see above).");
    else
        eng::Log::Info(summary + ".");
    return failures;
}

}  // namespace qm
