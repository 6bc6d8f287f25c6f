#pragma once
// The text form of a save file, kept apart from the store so that the rules of the format live in
// one place: what a file looks like, which format numbers this build reads, and how a file of an
// older format is brought up to date.
//
//   {"format": 1, "values": {"Day": {"type": "int", "value": 3},
//                            "Maze": {"type": "int grid", "value": [[3, 3], [3, 1]]}}}
//
// Types: "int" (a whole number that fits 32 bits), "bool", "float" (a finite number), "string",
// "vector3" ([x, y, z]), "int array" ([...]), "int grid" (an array of int arrays, [column][row]).

#include <string>
#include <string_view>

#include "engine/store/SaveStore.hpp"

namespace eng {

class SaveFormat {
public:
    // The format this build writes. A file with a higher number comes from a newer build.
    static constexpr int kVersion = 1;

    static std::string Encode(const SaveValues& t_Values);

    enum class Result { Ok, Damaged, Newer };
    // Parses a file's text into t_Values. On failure t_Error says what is wrong, precisely enough
    // for a person looking at the file (the key, the field, the parser's line and column).
    static Result Decode(std::string_view t_Text, SaveValues& t_Values, std::string& t_Error);
};

}  // namespace eng
