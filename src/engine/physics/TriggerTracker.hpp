#pragma once
// The trigger contacts of the physics world and the enter / exit calls they cause.
//
// Each fixed step the tracker recomputes which pairs of colliders (at least one a trigger)
// overlap, then sends, in this order: the exits of lost pairs, then the enters of new pairs;
// each list by the pair's registration ids (lower id first), and within a pair the lower id's
// side first. A side is the collider's object and, when the collider belongs to a body on a
// parent, the body's object too; every enabled component there gets the call with the other
// collider.
//
// A collider that is disabled, deactivated or destroyed while in contact ends its contacts at
// once, from its OnDisable: the other side gets OnTriggerExit2D straight away. Its own side gets
// it too when only the component was disabled; an inactive object or one being destroyed gets
// no calls. An exit is only ever sent to a side that had its enter. (When a whole scene unloads,
// every object is already marked for destruction, so nothing is sent.)
//
// Handlers may enable, disable, move or destroy colliders; the tracker re-checks its state
// after every call. Loading a scene at once (World::LoadSceneNow) from inside a handler stops
// the remaining calls of that step.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace eng {

class TriggerTracker {
public:
    // t_Colliders: the registered colliders, sorted by id.
    void Step(const std::vector<Collider2D*>& t_Colliders);
    // The collider leaves the physics world; its contacts end now.
    void Remove(Collider2D& t_Collider);
    // The objects of the old scene are gone: any calls still in progress stop.
    void OnSceneUnloaded() { ++m_Epoch; }
    bool InContact(const Collider2D& t_A, const Collider2D& t_B) const;
    std::size_t ContactCount() const { return m_Contacts.size(); }

private:
    struct Contact {
        Collider2D* a = nullptr;  // the lower id
        Collider2D* b = nullptr;
        bool enteredA = false;  // a's side has had its enter call
        bool enteredB = false;
    };
    enum class Call { Enter, Exit };

    bool Overlap(const Collider2D& t_A, const Aabb2D& t_BoxA, const Collider2D& t_B, const Aabb2D& t_BoxB);
    bool CellsOverlap(const Collider2D& t_Cells, const Aabb2D& t_Box);
    // Index of the contact of (a, b) in m_Contacts, or -1.
    int Find(std::uint32_t t_IdA, std::uint32_t t_IdB) const;
    // Sends the exits of a contact that is already out of m_Contacts. False if a scene unloaded.
    bool SendExits(const Contact& t_Contact, unsigned t_Epoch);
    // Sends to every enabled component of t_Self's side. False if a scene unloaded meanwhile.
    bool SendTo(Collider2D& t_Self, Call t_Call, Collider2D& t_Other, unsigned t_Epoch);

    std::vector<Contact> m_Contacts;  // sorted by (a id, b id)
    unsigned m_Epoch = 0;
    struct Entry {
        Collider2D* collider;
        Aabb2D box;  // of a box collider; unused for tile cells
    };
    // Scratch, kept between steps so that a step allocates nothing.
    std::vector<ColliderShape> m_Shapes;
    std::vector<Entry> m_Entries;
    std::vector<Contact> m_Found;
    std::vector<Contact> m_Lost;
    std::vector<Contact> m_Kept;
    std::vector<Contact> m_Fresh;
};

}  // namespace eng
