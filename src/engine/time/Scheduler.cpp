/*
 * Drives coroutines from a map of entries keyed by id. Start adopts a coroutine and runs it at
 * once; a co_await inside it records a Wait in its promise, and ResumePhase later asks Ready
 * whether that wait is over. Resume then sorts out how the run ended: an exception or a finished
 * body goes to Finish, which wakes a waiting parent, and a stop request goes to Destroy. A running
 * routine may start or stop others, so entries are looked up again by id after a resume.
 */
#include "engine/time/Scheduler.hpp"

#include <string>
#include <utility>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr int kUpdatePhase = 0;
constexpr int kEndOfFramePhase = 1;
}  // namespace

Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // The current frame is stored so that Ready counts time only from a later one: a wait set in
    // frame 10 loses its first delta in frame 11.
    wait = Wait{WaitKind::Scaled, w.seconds, scheduler->GetTime().FrameCount(), 0, {}};
    return {};
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait{WaitKind::Real, w.seconds, scheduler->GetTime().FrameCount(), 0, {}};
    return {};
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{WaitKind::NextFrame, 0.0f, scheduler->GetTime().FrameCount(), 0, {}};
    return {};
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait = Wait{WaitKind::EndOfFrame, 0.0f, scheduler->GetTime().FrameCount(), 0, {}};
    return {};
}
Routine::promise_type::SimpleAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait{WaitKind::Until, 0.0f, scheduler->GetTime().FrameCount(), 0, std::move(w.predicate)};
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    Scheduler* s = parent->scheduler;
    const Component* owner = s->m_Entries.at(parent->id).owner;
    Routine::Handle h = std::exchange(child, {});
    if (!h) return false;
    const std::uint64_t childId = s->Adopt(h, owner, parent->id);
    if (s->Resume(childId, -2)) return false;  // finished at once: carry on without suspending
    // Set only after the child's first run. During that run the parent has no Child wait and is
    // still marked running, so a child that ends at once cannot make Finish resume it.
    parent->wait = Wait{WaitKind::Child, 0.0f, s->GetTime().FrameCount(), childId, {}};
    return true;
}

Scheduler::~Scheduler() { StopAll(); }

std::uint64_t Scheduler::Adopt(Routine::Handle t_Handle, const Component* t_Owner, std::uint64_t t_Parent) {
    const std::uint64_t id = m_NextId++;
    t_Handle.promise().scheduler = this;
    t_Handle.promise().id = id;
    Entry e;
    e.handle = t_Handle;
    e.owner = t_Owner;
    e.parent = t_Parent;
    m_Entries.emplace(id, std::move(e));
    return id;
}

RoutineHandle Scheduler::Start(Routine t_Routine, const Component* t_Owner) {
    Routine::Handle h = t_Routine.Release();
    if (!h) return {};
    const std::uint64_t id = Adopt(h, t_Owner, 0);
    if (Resume(id, -2)) return {};
    return RoutineHandle{id};
}

// Returns true when the entry is gone. The phases -2 (first run) and -3 (woken by a child) match
// no frame phase, so they never trip the once-per-phase check in Ready.
bool Scheduler::Resume(std::uint64_t t_Id, int t_Phase) {
    auto it = m_Entries.find(t_Id);
    if (it == m_Entries.end()) return true;
    Entry& e = it->second;
    e.running = true;
    e.resumedFrame = m_Time.FrameCount();
    e.resumedPhase = t_Phase;
    e.handle.promise().wait.kind = WaitKind::None;
    e.handle.resume();
    // The entry may have moved in the map? No: std::map nodes are stable, but it may have been
    // asked to stop while running.
    auto again = m_Entries.find(t_Id);
    if (again == m_Entries.end()) return true;
    Entry& after = again->second;
    // Cleared before the calls below, because Destroy only records a request while this flag is
    // set.
    after.running = false;
    if (after.handle.promise().exception) {
        try {
            std::rethrow_exception(after.handle.promise().exception);
        } catch (const std::exception& ex) {
            Log::Error(std::string("[Routine] A routine ended with an error: ") + ex.what());
        } catch (...) {
            Log::Error("[Routine] A routine ended with an unknown error.");
        }
        Finish(t_Id);
        return true;
    }
    if (after.stopRequested) {
        Destroy(t_Id);
        return true;
    }
    if (after.handle.done()) {
        Finish(t_Id);
        return true;
    }
    return false;
}

void Scheduler::Finish(std::uint64_t t_Id) {
    auto it = m_Entries.find(t_Id);
    if (it == m_Entries.end()) return;
    // Read before Destroy erases the entry that holds it.
    const std::uint64_t parent = it->second.parent;
    Destroy(t_Id);
    if (parent == 0) return;
    auto p = m_Entries.find(parent);
    if (p == m_Entries.end()) return;
    const Routine::Wait& w = p->second.handle.promise().wait;
    if (w.kind == WaitKind::Child && w.child == t_Id && !p->second.running) Resume(parent, -3);
}

void Scheduler::Destroy(std::uint64_t t_Id) {
    auto it = m_Entries.find(t_Id);
    if (it == m_Entries.end()) return;
    if (it->second.running) {
        // A coroutine frame cannot be destroyed while its body executes, so Resume does it once
        // the body suspends.
        it->second.stopRequested = true;
        return;
    }
    // Children die with their parent.
    std::vector<std::uint64_t> children;
    for (const auto& [id, e] : m_Entries)
        if (e.parent == t_Id) children.push_back(id);
    Routine::Handle h = it->second.handle;
    // Erased before the frame is destroyed, so a local's destructor that calls the scheduler no
    // longer finds this routine.
    m_Entries.erase(it);
    for (std::uint64_t c : children) Destroy(c);
    h.destroy();
}

void Scheduler::Stop(RoutineHandle t_Handle) {
    if (t_Handle.Valid()) Destroy(t_Handle.id);
}

void Scheduler::StopAllOwnedBy(const Component* t_Owner) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : m_Entries)
        if (e.owner == t_Owner) ids.push_back(id);
    // An id may already be gone as the child of an earlier one; Destroy ignores it.
    for (std::uint64_t id : ids) Destroy(id);
}

void Scheduler::StopAll() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : m_Entries) ids.push_back(id);
    for (std::uint64_t id : ids) Destroy(id);
}

// Not a pure test: it also subtracts the frame's delta from a timed wait, so call it once per
// entry and update phase. With deltas of 0.25, one second set in frame 10 is over in frame 14.
bool Scheduler::Ready(Entry& t_Entry, int t_Phase) {
    if (t_Entry.running) return false;
    if (t_Entry.resumedFrame == m_Time.FrameCount() && t_Entry.resumedPhase == t_Phase) return false;
    Routine::Wait& w = t_Entry.handle.promise().wait;
    const bool counting = w.setFrame < m_Time.FrameCount();
    switch (w.kind) {
        case WaitKind::None: return false;
        case WaitKind::Child: return false;
        case WaitKind::EndOfFrame: return t_Phase == kEndOfFramePhase;
        case WaitKind::NextFrame: return t_Phase == kUpdatePhase && counting;
        case WaitKind::Until: return t_Phase == kUpdatePhase && w.until && w.until();
        case WaitKind::Scaled:
        case WaitKind::Real:
            if (t_Phase != kUpdatePhase || !counting) return false;
            w.remaining -= w.kind == WaitKind::Scaled ? m_Time.DeltaTime() : m_Time.UnscaledDeltaTime();
            return w.remaining <= 1e-5f;
    }
    return false;
}

void Scheduler::ResumePhase(int t_Phase) {
    // Works on a copy of the ids, since resuming changes the map. Routines started meanwhile are
    // not visited in this pass, and removed ones are skipped.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_Entries.size());
    for (const auto& [id, e] : m_Entries) ids.push_back(id);
    for (std::uint64_t id : ids) {
        auto it = m_Entries.find(id);
        if (it == m_Entries.end()) continue;
        if (Ready(it->second, t_Phase)) Resume(id, t_Phase);
    }
}

void Scheduler::ResumeUpdatePhase() { ResumePhase(kUpdatePhase); }
void Scheduler::ResumeEndOfFramePhase() { ResumePhase(kEndOfFramePhase); }

}  // namespace eng
