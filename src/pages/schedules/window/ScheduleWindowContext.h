#pragma once

// The program-wide values of the schedule window in one record with a reset, so that every
// test starts clean. The edit cells' select-on-entry settings are those of the program's edits
// (SetEditSelectAllOnFocus).

struct CScheduleWindowContext
{
    // Raised while a message box of the field logic (or of the schedule's change question) is
    // showing, so that boxes do not stack.
    int messageNesting = 0;
    // Set while the schedule calculates after a user change.
    bool calculating = false;
    // The help context of the field that has the focus; -1 after a commit.
    int helpContextId = -1;
    // Set by the edit cell while it loses the focus, so that the field is not stored twice.
    bool suppressEdit = false;
};

CScheduleWindowContext& GetScheduleWindowContext();
void ResetScheduleWindowContext();

// Raises a counter for its lifetime.
class CNestingGuard
{
public:
    explicit CNestingGuard(int& counter) : m_counter(counter) { ++m_counter; }
    ~CNestingGuard() { --m_counter; }
    CNestingGuard(const CNestingGuard&) = delete;
    CNestingGuard& operator=(const CNestingGuard&) = delete;

private:
    int& m_counter;
};
