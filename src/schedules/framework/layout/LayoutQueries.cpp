// The questions a loaded layout answers: the field under a point, the focus order, the bands
// and pages of the screen layout, the fields of a row table, and caption placeholders.

#include "schedules/framework/layout/BlkDescr.h"

#include <algorithm>

namespace {

bool IsValueType(int type)
{
    return type == CELLTYPE_INPUT || type == CELLTYPE_INPUT2 || type == CELLTYPE_OUTPUT;
}

// Without a schedule every field counts as editable; with one, states -1 and 0 do.
bool IsEditable(CLayoutSchedule* schedule, int id)
{
    if (!schedule)
        return true;
    const int state = schedule->GetFieldState(id);
    return state == -1 || state == 0;
}

// Inputs depend on the field state, but buttons and copy cells take the focus without asking the
// schedule.
bool IsFocusable(CLayoutSchedule* schedule, const LayoutCell& c)
{
    if (c.kind == CELLKIND_CONTENT && (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2))
        return IsEditable(schedule, c.controlId);
    if (c.kind == CELLKIND_CONTENT && c.cellType == CELLTYPE_BUTTON)
        return true;
    if (c.kind == CELLKIND_BUTTON && c.cellType == CELLTYPE_BUTTON)
        return true;
    return c.kind == CELLKIND_COPY;
}

} // namespace

int CBlkDescr::HitTest(int x, int y) const
{
    // Left and top edges belong to the cell, right and bottom do not: with neighbours at 10..20
    // and 20..30, x = 20 hits the second. Where cells overlap, the earlier one in the list wins.
    for (const LayoutCell& c : Cells()) {
        if (c.kind == CELLKIND_CONTENT && (IsValueType(c.cellType) || c.cellType == CELLTYPE_BUTTON) && x >= c.left &&
            x < c.right && y >= c.top && y < c.bottom)
            return c.controlId;
    }
    return -1;
}

// If several cells share an id, the first is found, and the searches that start from this index
// start there.
int CBlkDescr::FindCellIndex(int id) const
{
    const auto& cells = Cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].controlId == id)
            return static_cast<int>(i);
    return -1;
}

// The pointer refers into the layout's own cell list, so it must not be kept across a change of
// that list.
const LayoutCell* CBlkDescr::FindCell(int id) const
{
    const int i = FindCellIndex(id);
    return i < 0 ? nullptr : &Cells()[static_cast<size_t>(i)];
}

int CBlkDescr::NextField(int id) const
{
    const auto& cells = Cells();
    const int start = id == -1 ? 0 : FindCellIndex(id);
    if (start < 0)
        return id;
    // Cells with id 0 and labels are passed over, and the field state is not consulted. When
    // nothing follows, the caller gets its own id back.
    for (size_t i = static_cast<size_t>(start) + 1; i < cells.size(); ++i)
        if (cells[i].controlId != 0 && cells[i].cellType != CELLTYPE_LABEL)
            return cells[i].controlId;
    return id;
}

// Directions are 0 first, 1 last, 2 next and 3 previous, all in cell list order and without
// wrapping round. With no current field (-1), every direction but 1 acts like 0.
int CBlkDescr::MoveFocus(CLayoutSchedule* schedule, int currentId, int direction) const
{
    const auto& cells = Cells();
    const int count = static_cast<int>(cells.size());
    auto search = [&](int from, int step) -> int {
        for (int i = from; i >= 0 && i < count; i += step)
            if (IsFocusable(schedule, cells[static_cast<size_t>(i)]))
                return cells[static_cast<size_t>(i)].controlId;
        // -1 and 0 are results in their own right here, so "nothing found" needs a value that the
        // 16-bit control ids of a resource cannot take.
        return INT32_MIN;
    };
    int found = INT32_MIN;
    if (direction == 0 || (currentId == -1 && direction != 1)) {
        found = search(0, 1);
    } else if (direction == 1) {
        found = search(count - 1, -1);
    } else if (direction == 2 || direction == 3) {
        const int index = FindCellIndex(currentId);
        // An unknown current id gives 0, unlike a search that runs out of cells, which keeps the
        // current id.
        if (index < 0)
            return 0;
        found = direction == 2 ? search(index + 1, 1) : search(index - 1, -1);
    }
    if (found != INT32_MIN)
        return found;
    if (currentId == -1)
        return cells.empty() ? -1 : cells.front().controlId;
    return currentId;
}

// Key 0x21 scans from the first cell forwards and 0x22 from the last cell backwards; another key
// gives -1. An editable input or a button that the schedule leaves editable ends the scan at once.
// Failing that, the first output cell met is returned, or 0 if the band has none.
int CBlkDescr::FindFieldInBand(CLayoutSchedule* schedule, int top, int bottom, int key) const
{
    if (key != 0x21 && key != 0x22)
        return -1;
    const auto& cells = Cells();
    const int count = static_cast<int>(cells.size());
    const int step = key == 0x21 ? 1 : -1;
    int output = 0;
    for (int i = key == 0x21 ? 0 : count - 1; i >= 0 && i < count; i += step) {
        const LayoutCell& c = cells[static_cast<size_t>(i)];
        // The cell must lie wholly in the band, and its bottom must stay below the limit: for a
        // band 100..200, a cell 150..199 counts and one 150..200 does not.
        if (c.top < top || c.bottom >= bottom)
            continue;
        const bool field = c.controlId != 0 &&
                           ((c.kind == CELLKIND_CONTENT && (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2 ||
                                                            c.cellType == CELLTYPE_BUTTON)) ||
                            (c.kind == CELLKIND_BUTTON && c.cellType == CELLTYPE_BUTTON));
        if (field && IsEditable(schedule, c.controlId))
            return c.controlId;
        if (output == 0 && c.kind == CELLKIND_CONTENT && c.cellType == CELLTYPE_OUTPUT)
            output = c.controlId;
    }
    return output;
}

int CBlkDescr::GetPageCount() const
{
    if (m_mode == 1)
        return GetLoadedPageCount();
    const auto& cells = Cells();
    // Each page break cell starts one more page, so a layout without breaks has one page.
    return 1 + static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                              [](const LayoutCell& c) { return c.kind == CELLKIND_PAGEBREAK; }));
}

int CBlkDescr::GetPageTop(int n) const
{
    if (n <= 1 || m_mode == 1)
        return 0;
    int seen = 0;
    // Page n begins at break number n - 1, one unit above that cell. With the first break at top
    // 500, page 2 starts at 499 and page 1 ends at 498. A page number past the last break gives 0.
    for (const LayoutCell& c : Cells())
        if (c.kind == CELLKIND_PAGEBREAK && ++seen == n - 1)
            return std::max(0, c.top - 1);
    return 0;
}

int CBlkDescr::GetPageBottom(int n) const
{
    if (n < GetPageCount())
        return GetPageTop(n + 1) - 1;
    // The last page has no break after it, so it ends at the lowest cell edge of the layout.
    int bottom = 0;
    for (const LayoutCell& c : Cells())
        bottom = std::max(bottom, c.bottom);
    return bottom;
}

// Fills ids with a zero-terminated list of the value fields between two cells, both included, and
// returns the place of currentId in it. -1 means that currentId is not in the list, that the
// arguments do not fit, or that the list overflowed.
int CBlkDescr::CollectTableFields(int* ids, int capacity, int firstId, int lastId, int currentId,
                                  CLayoutSchedule* schedule) const
{
    if (!ids || capacity <= 0)
        return -1;
    ids[0] = 0;
    const int first = FindCellIndex(firstId);
    const int last = FindCellIndex(lastId);
    if (first < 0 || last < 0)
        return -1;
    // Asked once, for the first field, and the answer holds for the whole row range.
    const bool locked = schedule && schedule->IncludeLockedFields(firstId);
    const auto& cells = Cells();
    int n = 0;
    int position = -1;
    for (int i = first; i <= last; ++i) {
        const LayoutCell& c = cells[static_cast<size_t>(i)];
        if (c.kind != CELLKIND_CONTENT || !IsValueType(c.cellType))
            continue;
        if (!locked && schedule) {
            const int state = schedule->GetFieldState(c.controlId);
            if (state != -1 && state != 0)
                continue;
        }
        // One slot is kept for the closing zero: with capacity 4, three ids fit and a fourth ends
        // the call with -1, leaving the first three in the list.
        if (n >= capacity - 1) {
            ids[capacity - 1] = 0;
            return -1;
        }
        if (c.controlId == currentId && position < 0)
            position = n;
        ids[n++] = c.controlId;
        ids[n] = 0;
    }
    return position;
}

CString CBlkDescr::ResolvePlaceholders(CLayoutSchedule* schedule, const char* text)
{
    CString out;
    const CString source(text);
    for (int i = 0; i < source.GetLength();) {
        // A # without a partner further on is copied as ordinary text.
        const int close = source[i] == '#' ? source.Find('#', i + 1) : -1;
        if (close < 0) {
            out += source[i++];
            continue;
        }
        // In "A #K1# B" the marks are at 2 and 5, so the key is "K1" and reading resumes at 6.
        // What replaces the key is not scanned for further marks. Without a schedule, the
        // placeholder and its marks are dropped.
        CString key = source.Mid(i + 1, close - i - 1);
        if (schedule) {
            schedule->SetYearCaptions(key);
            out += key;
        }
        i = close + 1;
    }
    return out;
}
