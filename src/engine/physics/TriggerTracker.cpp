/*
 * Finds the collider pairs that overlap, compares them with those of the previous step and turns
 * the differences into enter and exit calls. Step tests the pairs, splits the sorted result
 * against m_Contacts and calls handlers through SendTo; Remove ends one collider's contacts by the
 * same exit path. The merge and the binary searches rely on m_Contacts staying sorted by id pair.
 * Handlers can change that list in mid-step, so it is updated before they are called, and a
 * changed m_Epoch stops the remaining calls.
 */
#include "engine/physics/TriggerTracker.hpp"

#include <algorithm>

#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

namespace {

// Compares first ids, then second ids: (1, 9) comes before (2, 3). The sort, the merge and the
// searches must all use this one order.
bool ContactLess(std::uint32_t a1, std::uint32_t b1, std::uint32_t a2, std::uint32_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Colliders of one object or one body are parts of the same thing and never touch.
bool SameBody(const Collider2D& a, const Collider2D& b) {
    if (&a.GetGameObject() == &b.GetGameObject()) return true;
    const Rigidbody2D* bodyA = a.AttachedRigidbody();
    // Two colliders without a body both give null here, which must not count as sharing one.
    return bodyA != nullptr && bodyA == b.AttachedRigidbody();
}

}  // namespace

void TriggerTracker::Step(const std::vector<Collider2D*>& t_Colliders) {
    std::vector<Entry>& entries = m_Entries;
    entries.clear();
    bool anyTrigger = false;
    for (Collider2D* c : t_Colliders) {
        if (c->GetGameObject().Destroyed()) continue;
        // A tile map has no single box to cache; Overlap asks it for the cells near the other
        // collider's box instead.
        entries.push_back({c, c->HasStaticCells() ? Aabb2D{} : c->WorldBox()});
        anyTrigger |= c->isTrigger;
    }
    // With contacts left over the step must go on even without a trigger, or their exits would not
    // be sent.
    if (!anyTrigger && m_Contacts.empty()) return;

    std::vector<Contact>& found = m_Found;
    found.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& t = entries[i];
        if (!t.collider->isTrigger) continue;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const Entry& o = entries[j];
            // With triggers at 2 and 5, the pair is tested at i = 2 and skipped at i = 5. A plain
            // collider at a lower index is still tested, since its own outer turn is skipped.
            if (i == j || (o.collider->isTrigger && j < i)) continue;  // a pair of triggers is met once
            if (t.collider->HasStaticCells() && o.collider->HasStaticCells()) continue;
            if (!Overlap(*t.collider, t.box, *o.collider, o.box)) continue;
            if (SameBody(*t.collider, *o.collider)) continue;
            // Lower id first gives a pair the same key whichever of the two is the trigger.
            const bool tFirst = t.collider->Id() < o.collider->Id();
            found.push_back({tFirst ? t.collider : o.collider, tFirst ? o.collider : t.collider, false, false});
        }
    }
    std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) {
        return ContactLess(x.a->Id(), x.b->Id(), y.a->Id(), y.b->Id());
    });

    // Split into lost, kept and new contacts; the kept ones keep their flags.
    // Handlers may remove contacts (Remove) but never step, so the scratch lists stay ours.
    std::vector<Contact>& lost = m_Lost;
    std::vector<Contact>& kept = m_Kept;
    std::vector<Contact>& fresh = m_Fresh;
    lost.clear();
    kept.clear();
    fresh.clear();
    // Both lists are sorted, so one pass is enough: contacts (1,4), (2,3) against found (2,3),
    // (2,5) give lost (1,4), kept (2,3) and fresh (2,5).
    std::size_t i = 0, j = 0;
    while (i < m_Contacts.size() || j < found.size()) {
        if (j == found.size() || (i < m_Contacts.size() && ContactLess(m_Contacts[i].a->Id(), m_Contacts[i].b->Id(),
                                                                       found[j].a->Id(), found[j].b->Id()))) {
            lost.push_back(m_Contacts[i++]);
        } else if (i == m_Contacts.size() ||
                   ContactLess(found[j].a->Id(), found[j].b->Id(), m_Contacts[i].a->Id(), m_Contacts[i].b->Id())) {
            fresh.push_back(found[j++]);
        } else {
            kept.push_back(m_Contacts[i++]);
            ++j;
        }
    }
    // Done before any handler runs: the lost pairs are already out of m_Contacts, so a Remove from
    // a handler cannot send their exits a second time.
    m_Contacts.swap(kept);

    const unsigned epoch = m_Epoch;
    for (const Contact& c : lost)
        if (!SendExits(c, epoch)) return;

    for (const Contact& c : fresh) {
        // An earlier handler may have taken one of the two out of physics.
        if (!c.a->Registered() || !c.b->Registered()) continue;
        // Searched anew for each pair, because handlers may have shortened the list since the last
        // insertion.
        const auto at = std::lower_bound(
            m_Contacts.begin(), m_Contacts.end(), c,
            [](const Contact& x, const Contact& y) { return ContactLess(x.a->Id(), x.b->Id(), y.a->Id(), y.b->Id()); });
        if (at != m_Contacts.end() && at->a == c.a && at->b == c.b) continue;
        m_Contacts.insert(at, c);
        // Mark each side before calling it, so that an exit caused by the handler reaches it.
        int index = Find(c.a->Id(), c.b->Id());
        if (index < 0) continue;
        m_Contacts[static_cast<std::size_t>(index)].enteredA = true;
        if (!SendTo(*c.a, Call::Enter, *c.b, epoch)) return;
        // The first call may have removed contacts, which shifts indices or ends this very pair.
        // If it ended, Remove has dealt with a's exit, and b is skipped because it never entered.
        index = Find(c.a->Id(), c.b->Id());
        if (index < 0) continue;
        m_Contacts[static_cast<std::size_t>(index)].enteredB = true;
        if (!SendTo(*c.b, Call::Enter, *c.a, epoch)) return;
    }
}

void TriggerTracker::Remove(Collider2D& t_Collider) {
    // A local list rather than a scratch member, since an exit handler may cause another Remove
    // while this one is still looping.
    std::vector<Contact> ended;
    for (const Contact& c : m_Contacts)
        if (c.a == &t_Collider || c.b == &t_Collider) ended.push_back(c);
    if (ended.empty()) return;
    // Erased before the calls, so that a nested Remove does not find these contacts again.
    std::erase_if(m_Contacts, [&](const Contact& c) { return c.a == &t_Collider || c.b == &t_Collider; });
    const unsigned epoch = m_Epoch;
    for (const Contact& c : ended)
        if (!SendExits(c, epoch)) return;
}

bool TriggerTracker::InContact(const Collider2D& t_A, const Collider2D& t_B) const {
    const bool aFirst = t_A.Id() < t_B.Id();
    return Find(aFirst ? t_A.Id() : t_B.Id(), aFirst ? t_B.Id() : t_A.Id()) >= 0;
}

bool TriggerTracker::Overlap(const Collider2D& t_A, const Aabb2D& t_BoxA, const Collider2D& t_B, const Aabb2D& t_BoxB) {
    if (t_A.HasStaticCells()) return CellsOverlap(t_A, t_BoxB);
    if (t_B.HasStaticCells()) return CellsOverlap(t_B, t_BoxA);
    return t_BoxA.OverlapsStrictly(t_BoxB);
}

bool TriggerTracker::CellsOverlap(const Collider2D& t_Cells, const Aabb2D& t_Box) {
    // CollectShapes appends, so the list must be emptied first. It also lets through cells that
    // merely touch the box, hence the strict test below.
    m_Shapes.clear();
    t_Cells.CollectShapes(t_Box, m_Shapes);
    return std::any_of(m_Shapes.begin(), m_Shapes.end(),
                       [&](const ColliderShape& s) { return s.box.OverlapsStrictly(t_Box); });
}

// Expects the lower id first. The 0 given to the search is a dummy; the comparison reads the
// wanted ids from the capture.
int TriggerTracker::Find(std::uint32_t t_IdA, std::uint32_t t_IdB) const {
    const auto at = std::lower_bound(m_Contacts.begin(), m_Contacts.end(), 0, [&](const Contact& x, int) {
        return ContactLess(x.a->Id(), x.b->Id(), t_IdA, t_IdB);
    });
    if (at == m_Contacts.end() || at->a->Id() != t_IdA || at->b->Id() != t_IdB) return -1;
    return static_cast<int>(at - m_Contacts.begin());
}

bool TriggerTracker::SendExits(const Contact& t_Contact, unsigned t_Epoch) {
    if (t_Contact.enteredA && !SendTo(*t_Contact.a, Call::Exit, *t_Contact.b, t_Epoch)) return false;
    if (t_Contact.enteredB && !SendTo(*t_Contact.b, Call::Exit, *t_Contact.a, t_Epoch)) return false;
    return true;
}

bool TriggerTracker::SendTo(Collider2D& t_Self, Call t_Call, Collider2D& t_Other, unsigned t_Epoch) {
    GameObject* targets[2] = {&t_Self.GetGameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, otherwise its
    // components would be called twice.
    if (const Rigidbody2D* body = t_Self.AttachedRigidbody(); body && &body->GetGameObject() != targets[0])
        targets[1] = &body->GetGameObject();
    for (GameObject* target : targets) {
        if (target == nullptr || target->Destroyed() || !target->ActiveInHierarchy()) continue;
        // The list is taken before the first call to this object, while the enabled check is made
        // just before each component's turn, so one that an earlier handler disabled is passed
        // over.
        const std::vector<Component*> components = target->GetComponents<Component>();
        for (Component* component : components) {
            if (!component->IsActiveAndEnabled()) continue;
            if (t_Call == Call::Enter)
                component->OnTriggerEnter2D(t_Other);
            else
                component->OnTriggerExit2D(t_Other);
            // Checked straight after the call, before another pointer into the old scene is used.
            if (m_Epoch != t_Epoch) return false;
        }
    }
    return true;
}

}  // namespace eng
