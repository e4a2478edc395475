#pragma once

// Dialog 143: creating a row of a statement template or changing the selected one (its kind,
// text, parent, a heading's base-account intervals, a sum below a new heading, the asset-side
// mark of a top-level balance-sheet heading and its print properties).

#include "ui/dialogs/PDialog2.h"

#include <functional>

class CBrRrTreeList;
class CBrRrMallNodeInfo;

inline constexpr UINT kBrRrSkapaRadTemplate = 143;

// Controls of the template.
enum : int {
    IDC_SKAPARAD_HEADING = 1682,
    IDC_SKAPARAD_ACCOUNT = 1691,
    IDC_SKAPARAD_SUM = 1696,
    IDC_SKAPARAD_LINE = 9605,
    IDC_SKAPARAD_EMPTY = 1703,
    IDC_SKAPARAD_PAGEBREAK = 2864,
    IDC_SKAPARAD_TEXT_LABEL = 1958,
    IDC_SKAPARAD_TEXT = 1487,
    IDC_SKAPARAD_RENAME_SCHEDULE = 8044,
    IDC_SKAPARAD_RENAME_TEXT1 = 8045,
    IDC_SKAPARAD_RENAME_TEXT2 = 8046,
    IDC_SKAPARAD_PARENT_LABEL = 2074,
    IDC_SKAPARAD_PARENT = 2075,
    IDC_SKAPARAD_BASE_LABEL = 2851,
    IDC_SKAPARAD_BASE = 1950,
    IDC_SKAPARAD_CREATE_SUM = 1728,
    IDC_SKAPARAD_ASSET_SIDE = 2860,
    IDC_SKAPARAD_OK = 1000,
    IDC_SKAPARAD_HELP = 57670,
    IDC_SKAPARAD_CREATE_ACCOUNT = 2742,
    IDC_SKAPARAD_PRINT_PROPERTIES = 2859,
};

class CBrRrSkapaRad : public CPDialog2
{
public:
    // row: in create mode a blank row that only supplies print defaults; the editor's list gives
    // the template, the headings and the selection.
    CBrRrSkapaRad(CBrRrTreeList* list, CBrRrMallNodeInfo* row, bool createMode, bool balanceSheet,
                  CWnd* parent = nullptr);
    ~CBrRrSkapaRad() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The checks and the change of the template; the dialog stays open when one refuses.
    void OnOK() override;

    CBrRrTreeList* m_List = nullptr;
    CBrRrMallNodeInfo* m_Row = nullptr;
    bool m_CreateMode = false;
    bool m_BalanceSheet = true;
    // Change mode: the row's parent when the dialog opened (null at top level).
    CBrRrMallNodeInfo* m_CurrentParent = nullptr;
    // "Ändra även namn på bokslutsbilagan".
    int m_RenameSchedule = 0;
    // Create mode after OK: the row made (its sum, when one was made, follows it).
    CBrRrMallNodeInfo* m_CreatedRow = nullptr;
    // "&Skapa konto" created this account and closed the dialog (0 otherwise).
    int m_CreatedAccount = 0;

private:
    // The radio of the chosen type, 0 when none is chosen.
    int ChosenType() const;
    // Shows and enables the controls by the chosen type.
    void ApplyControlRules();
    CBrRrMallNodeInfo* ChosenParent();
    // "Kontokontroll": false when the user keeps the duplicates.
    bool CheckBaseAccounts(const CString& baseAccounts);
    void Refuse(const CString& text, int focusId);
    void OnCreateAccount();
    void OnPrintProperties();
    bool IsK2Annual() const;
    bool IsK2Framework() const;
};

// The print-properties dialog of a heading or sum row; until one is registered the row dialog's
// "Utskriftsegenskaper ..." is disabled.
using RowPrintPropertiesFunction = std::function<bool(CBrRrMallNodeInfo& row, bool balanceSheet, CWnd* parent)>;
void SetRowPrintPropertiesFunction(RowPrintPropertiesFunction function);
const RowPrintPropertiesFunction& GetRowPrintPropertiesFunction();
