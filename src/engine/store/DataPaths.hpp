#pragma once
// Where the game keeps its saves and its settings, following the XDG base directory rules:
// saves in $XDG_DATA_HOME/quellmoor (default ~/.local/share/quellmoor), settings in
// $XDG_CONFIG_HOME/quellmoor (default ~/.config/quellmoor). A relative XDG value is ignored, as
// the rules ask. `--data-dir DIR` puts both in DIR, which is how tests and portable installs keep
// the player's own folders out of it. Nothing here creates a folder; the stores do that.

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct DataPaths {
    std::filesystem::path saves;
    std::filesystem::path settings;

    // t_DataDir is the --data-dir value when one was given. Without HOME the current folder
    // stands in for it (with a warning), so that the game still runs and saves somewhere visible.
    static DataPaths Resolve(const std::optional<std::string>& t_DataDir = std::nullopt);
};

}  // namespace eng
