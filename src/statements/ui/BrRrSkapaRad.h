#pragma once

// Dialog 143: creating a row of a statement template or changing the selected one (its kind,
// text, parent, a heading's base-account intervals, a sum below a new heading, the asset-side
// mark of a top-level balance-sheet heading and its print properties).

#include "ui/dialogs/PDialog2.h"

#include <functional>

class CBrRrTreeList;
class CBrRrMallNodeInfo;

inline constexpr UINT kBrRrSkapaRadTemplate = 143;

class CBrRrSkapaRad : public CPDialog2
{
public:
    // row: in create mode a blank row that only supplies print defaults; the editor's list gives
    // the template, the headings and the selection.
    CBrRrSkapaRad(CBrRrTreeList* list, CBrRrMallNodeInfo* row, bool createMode, bool balanceSheet,
                  CWnd* parent = nullptr);
    ~CBrRrSkapaRad() override;

    CBrRrTreeList* m_List = nullptr;
    CBrRrMallNodeInfo* m_Row = nullptr;
    bool m_CreateMode = false;
    bool m_BalanceSheet = true;
};

// The print-properties dialog of a heading or sum row; until one is registered the row dialog's
// "Utskriftsegenskaper ..." is disabled.
using RowPrintPropertiesFunction = std::function<bool(CBrRrMallNodeInfo& row, bool balanceSheet, CWnd* parent)>;
void SetRowPrintPropertiesFunction(RowPrintPropertiesFunction function);
const RowPrintPropertiesFunction& GetRowPrintPropertiesFunction();
