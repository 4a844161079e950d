#pragma once
// The undo journal as the editing core sees it. Every edit records a slot
// before it changes data and commits it after; a cancelled edit rolls it back.
// The data kinds passed are {action code as text, names of the data parts},
// for example {"62", "Nodes", "Elements"}. Unset hooks: no journal.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DataEditing {

inline std::function<bool(const std::vector<std::string>& dataKinds)> RecordUndoHook;
inline std::function<bool(const std::vector<std::string>& dataKinds)> CommitUndoHook;
inline std::function<bool(const std::vector<std::string>& dataKinds)> RollBackUndoHook;
// Declares the hooks of the editing core in the hook registry.
void declareEditingHooks();

// One journal step: record() before the change, commit() after it; a step
// that was recorded and not committed is rolled back when it goes out of scope.
class UndoStep {
public:
    UndoStep(int32_t actionCode, std::vector<std::string> parts);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;
    void record();
    void commit();

private:
    std::vector<std::string> kinds_;
    bool recorded_ = false;
    bool committed_ = false;
};

// The undo steps recorded and committed since the last clear (tests and the window's menu state).
struct JournalCounters {
    int32_t recorded = 0, committed = 0, rolledBack = 0;
    int32_t lastCode = 0;
};
inline JournalCounters Journal;

}  // namespace DataEditing
