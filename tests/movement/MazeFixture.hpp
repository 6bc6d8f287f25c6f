#pragma once
// A small maze for movement tests, drawn as text (the legend is in support/TextMaze.hpp). The
// maze becomes the scene's maze generator, so characters and movers read and mark it.

#include <string>
#include <vector>

#include "../support/TextMaze.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm::test {

inline MazeGenerator& MakeMaze(eng::World& t_World, const std::vector<std::string>& t_Rows) {
    MazeGenerator& maze = t_World.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
    auto grid = DrawGrid(t_Rows);
    maze.m_StaticMaze = grid;
    maze.m_DynamicMaze = grid;
    return maze;
}

}  // namespace qm::test
