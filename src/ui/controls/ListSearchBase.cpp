/*
 * Keeps one context object, built at its first use, behind the accessors. A reset also forgets the
 * column search opener, which must then be set again.
 */
#include "ui/controls/ListSearchBase.h"

#include "ui/controls/ListContext.h"

CListControlsContext& ListControlsContext()
{
    static CListControlsContext context;
    return context;
}

void ResetListControlsContext()
{
    ListControlsContext() = CListControlsContext();
}

void SetColumnSearchOpener(ColumnSearchOpener opener)
{
    ListControlsContext().columnSearchOpener = opener;
}

ColumnSearchOpener GetColumnSearchOpener()
{
    return ListControlsContext().columnSearchOpener;
}
