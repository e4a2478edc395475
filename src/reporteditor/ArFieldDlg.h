#pragma once

// "Hämta grunduppgifter": the fields an annual-report text or table can name as a placeholder,
// with their current values: the closing's base and company fields, the company's officers by
// role and the key ratios. The chosen field's name goes back to the editor, which inserts it at
// the caret as "#name#". Every way out but the jump to the basic data copies the field values
// into the report's data document.

#include "app/ArdenoBaseDialog.h"
#include "ui/controls/PList.h"

#include <vector>

class CArCtrl;
class CReportCtrl;

inline constexpr UINT IDD_AR_FIELDS = 800;
enum : int {
    IDC_ARFIELD_LIST = 9714,
    IDC_ARFIELD_HEADER = 9716,
    IDC_ARFIELD_CLOSE = 1000,
    IDC_ARFIELD_TRANSFER = 9523,
    IDC_ARFIELD_HELP = 57670,
    IDC_ARFIELD_ACCOUNT = 1691,
    IDC_ARFIELD_BASIC_DATA = 1008,
};
// The main window's page with the basic data of the annual report.
inline constexpr int kArBasicDataPage = 11003;

// One row of the field list.
struct CArFieldEntry
{
    CString name;
    CString value;
};

// The rows of the list in their order: base and company fields (line breaks taken out of the
// values), "VD" and "Styrelseordf.", the numbered officers of each role, then the key ratios.
// The field manager of the controller is reloaded first.
std::vector<CArFieldEntry> CollectArFieldEntries(CReportCtrl& ctrl);

class CArFieldDlg : public CArdenoBaseDialog
{
public:
    // reviewMode: the editor shows its review; textTarget: the caret was in a text field of the
    // editor rather than in its table.
    CArFieldDlg(CArCtrl* ctrl, bool reviewMode, bool textTarget, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // "&Överför" only with a row selected, in edit mode and on a closing that may be changed.
    void UpdateTransferButton();
    // The name of the field to insert; empty when none was chosen.
    const CString& GetChosenName() const { return m_chosenName; }

    CPList m_list;
    CArCtrl* m_ctrl = nullptr;
    CString m_chosenName;
    bool m_reviewMode = false;
    bool m_textTarget = false;
    // How the basic-data page is shown (the navigator's page switch); tests replace it.
    bool (*m_showPage)(int pageId) = nullptr;

private:
    CReportCtrl* ReportCtrl() const;
    void FillList();
    void Transfer();
    // The field values into the data document, then the dialog ends with the result.
    void ApplyAndEnd(int result);

    bool m_openBasicData = false;
};

// Inserts "#name#" at the caret of an edit or rich edit of the editor, as if typed (so the control
// asks for consent and reports the change as typing does). False when nothing was inserted.
bool InsertFieldPlaceholder(CWnd& edit, const CString& name);
