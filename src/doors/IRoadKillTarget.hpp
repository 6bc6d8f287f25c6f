#pragma once
// What an enemy offers the car that runs it over: the leaving car's killer trigger finds this on
// the object it meets and calls RoadKill once; an enemy already dead ignores it. Enemies sit
// below the items in the layers, so they implement this door rather than the car knowing them.

namespace qm {

class IRoadKillTarget {
public:
    virtual ~IRoadKillTarget() = default;
    virtual void RoadKill() = 0;
};

}  // namespace qm
