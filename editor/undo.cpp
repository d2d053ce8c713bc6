// The history: each step the keys it changed, before and after, so that undo and redo go back and
// forth through every edit.
#include "editor/editor.h"

#include <map>

namespace {
struct Change {
    int32_t track, row;
    bool had, has;
    SyncKey before, after;
};
std::vector<Change> Building;                    // the step being built
std::vector<std::vector<Change>> Undos, Redos;

void ED_Apply(const Change &c, bool forward) {
    bool present = forward ? c.has : c.had;
    ED_Put(c.track, c.row, present ? (forward ? &c.after : &c.before) : nullptr);
}
} // namespace

void ED_Set(int32_t track, int32_t row, const SyncKey *key) {
    const SyncKey *old = ED_KeyAt(track, row);
    if (track < 0 || track >= (int32_t)EdTracks.size() || (!old && !key))
        return;
    if (old && key && old->value == key->value && old->type == key->type)
        return; // nothing changes: no step for it
    Change c = {track, row, old != nullptr, key != nullptr, old ? *old : SyncKey{},
                key ? *key : SyncKey{}};
    c.before.row = c.after.row = row;
    ED_Apply(c, true);
    Building.push_back(c);
}

// Whether the step leaves every key it touched as it found it (a block pasted over itself).
static bool ED_Idle(const std::vector<Change> &step) {
    std::map<std::pair<int32_t, int32_t>, std::pair<const Change *, const Change *>> ends;
    for (const Change &c : step) {
        auto &e = ends[{c.track, c.row}];
        e.first = e.first ? e.first : &c;
        e.second = &c;
    }
    for (const auto &e : ends) {
        const Change &first = *e.second.first, &last = *e.second.second;
        if (first.had != last.has || (first.had && (first.before.value != last.after.value ||
                                                    first.before.type != last.after.type)))
            return false;
    }
    return true;
}

void ED_Commit(void) {
    if (ED_Idle(Building)) {
        Building.clear(); // nothing to undo: no step
        return;
    }
    Undos.push_back(std::move(Building));
    Building.clear();
    Redos.clear();
}

// One step taken from one pile, played back or forward, and put on the other.
static int32_t ED_Step(std::vector<std::vector<Change>> &from, std::vector<std::vector<Change>> &to,
                       bool forward) {
    ED_Commit();
    if (from.empty())
        return 0;
    std::vector<Change> step = std::move(from.back());
    from.pop_back();
    if (forward)
        for (const Change &c : step)
            ED_Apply(c, true);
    else
        for (auto c = step.rbegin(); c != step.rend(); ++c)
            ED_Apply(*c, false);
    to.push_back(std::move(step));
    return 1;
}

int32_t ED_Undo(void) { return ED_Step(Undos, Redos, false); }

int32_t ED_Redo(void) { return ED_Step(Redos, Undos, true); }

void ED_ForgetHistory(void) {
    Building.clear();
    Undos.clear();
    Redos.clear();
}
