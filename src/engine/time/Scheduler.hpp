#pragma once
// Runs the routines of one world. Each routine has an owner (a component, or none for engine
// routines); the world stops an owner's routines when the owner is destroyed or its object is
// deactivated. Routines are resumed in the order they were started.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/time/Routine.hpp"
#include "engine/time/Time.hpp"

namespace eng {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& t_Time) : m_Time(t_Time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts the routine and runs it up to its first wait. Returns an empty handle if it
    // finished within that first run.
    RoutineHandle Start(Routine t_Routine, const Component* t_Owner);
    void Stop(RoutineHandle t_Handle);
    void StopAllOwnedBy(const Component* t_Owner);
    void StopAll();

    bool IsRunning(RoutineHandle t_Handle) const { return m_Entries.count(t_Handle.id) != 0; }
    std::size_t Count() const { return m_Entries.size(); }

    // Frame phases, called by the world.
    void ResumeUpdatePhase();
    void ResumeEndOfFramePhase();

    const Time& GetTime() const { return m_Time; }

private:
    friend struct Routine::promise_type;

    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::uint64_t parent = 0;
        bool running = false;
        bool stopRequested = false;
        long resumedFrame = -1;
        int resumedPhase = -1;
    };

    std::uint64_t Adopt(Routine::Handle t_Handle, const Component* t_Owner, std::uint64_t t_Parent);
    // Resumes the entry; returns true when it finished (and was removed).
    bool Resume(std::uint64_t t_Id, int t_Phase);
    void Finish(std::uint64_t t_Id);
    void Destroy(std::uint64_t t_Id);
    bool Ready(Entry& t_Entry, int t_Phase);
    void ResumePhase(int t_Phase);

    const Time& m_Time;
    std::map<std::uint64_t, Entry> m_Entries;
    std::uint64_t m_NextId = 1;
};

}  // namespace eng
