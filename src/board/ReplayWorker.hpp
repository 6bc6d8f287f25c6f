#pragma once
// The worker side of the service's replays: `quellmoor-board --replay-worker --frames N` reads a
// recording on its standard input, replays it with the game's own code and writes one JSON line:
// {"result": {the result line}, "values": [the eight board values or null]} when the run ended,
// {"error": "..."} when it did not. A process of its own per replay, because the game's random
// source is process-wide and because a replay that crashes or hangs must not take the service
// with it.

#include <iosfwd>
#include <string>

#include "board/IRunReplayer.hpp"

namespace qm::board {

int RunReplayWorker(long t_FrameLimit, std::istream& t_In, std::ostream& t_Out);

// Reads a worker's line into a verdict (Ended or Unplayable; Failed for a line it cannot read).
ReplayVerdict ReadWorkerLine(const std::string& t_Line);

}  // namespace qm::board
