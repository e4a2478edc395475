#include "ui/controls/ListSearchBase.h"

namespace {
ColumnSearchOpener g_columnSearchOpener = nullptr;
}

void SetColumnSearchOpener(ColumnSearchOpener opener)
{
    g_columnSearchOpener = opener;
}

ColumnSearchOpener GetColumnSearchOpener()
{
    return g_columnSearchOpener;
}
