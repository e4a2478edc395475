/*
 * Keeps what the row dialog was opened with, and holds the one program-wide print-properties
 * callback that the setter replaces and the getter lends out.
 */
#include "statements/ui/BrRrSkapaRad.h"

CBrRrSkapaRad::CBrRrSkapaRad(CBrRrTreeList* list, CBrRrMallNodeInfo* row, bool createMode, bool balanceSheet,
                             CWnd* parent)
    : CPDialog2(kBrRrSkapaRadTemplate, parent), m_List(list), m_Row(row), m_CreateMode(createMode),
      m_BalanceSheet(balanceSheet)
{
}

CBrRrSkapaRad::~CBrRrSkapaRad() = default;

namespace {
RowPrintPropertiesFunction& PrintProperties()
{
    // Built on first use, so registering is possible even during static initialisation; it is
    // empty until then.
    static RowPrintPropertiesFunction function;
    return function;
}
} // namespace

void SetRowPrintPropertiesFunction(RowPrintPropertiesFunction function)
{
    PrintProperties() = std::move(function);
}

const RowPrintPropertiesFunction& GetRowPrintPropertiesFunction()
{
    return PrintProperties();
}
