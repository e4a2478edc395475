#include "ui/controls/PComboDialog.h"

#include "values/Wildcard.h"

bool RowMatchesPattern(const CString& row, const CString& pattern)
{
    if (pattern.IsEmpty())
        return true;
    if (row.IsEmpty())
        return false;
    const CString compiled = CompileWildcard(pattern);
    int start = 0;
    while (start <= row.GetLength())
    {
        int end = row.Find('\t', start);
        if (end < 0)
            end = row.GetLength();
        const CString column = row.Mid(start, end - start);
        int last = -1;
        if (MatchCompiledWildcard(column, compiled, false, last, false))
            return true;
        start = end + 1;
    }
    return false;
}
