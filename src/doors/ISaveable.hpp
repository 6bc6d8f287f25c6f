#pragma once
// The save contract of everything that keeps part of a run in the save store: cache the current
// state into the store's in-memory copy (committed at the next save point), restore it from the
// stored files when a run resumes, and remove it again when it no longer applies.

namespace qm {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual void CacheState() = 0;
    virtual void LoadState() = 0;
    virtual void DeleteState() = 0;

protected:
    ISaveable() = default;
    ISaveable(const ISaveable&) = default;
    ISaveable& operator=(const ISaveable&) = default;
};

}  // namespace qm
