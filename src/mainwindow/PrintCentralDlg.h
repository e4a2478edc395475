#pragma once

// "Utskriftscentral": the one place where the user picks which parts of the open closing go
// into one printout. Each part has a row with a check box and a settings page; the dialog keeps
// the choices in the print list, builds one print job from every selected part in a fixed
// order and sends it to the printer, the preview, a PDF file or an e-mail. It also saves and
// loads print lists, offers the printer set-up and runs the closing control.

#include "app/BaseDialog2.h"
#include "mainwindow/PrintTab.h"
#include "platform/gui/CheckListBox.h"
#include "pages/statements/BrRrTreeList.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

class CPrintHandler;
class CPrintListData;
class CRapportPrintInfoData;
class CRapportEngPrintInfoData;

// Output kinds of a run.
enum : int {
    PRINTOUT_PRINTER = 1,
    PRINTOUT_PREVIEW = 2,
    PRINTOUT_PDF = 3,
    PRINTOUT_MAIL = 4,
};

// The pages a run lays out: all pages, and a last page of 0, run to the job's own last page
// (10000), so that no printout is cut short; a first page of 0 is page 1.
void PrintCentralPageRange(const CPrintListData& list, int& first, int& last);

// While it lives, a job for the preview, a PDF file or an e-mail is laid out on the print
// system's A4 sheet at 600 dpi when the machine has no printer (usual on Linux): those outputs
// never need one. Only paper output says that no printer was found.
class CNoPrinterLayout
{
public:
    explicit CNoPrinterLayout(int outputKind);
    ~CNoPrinterLayout();
    CNoPrinterLayout(const CNoPrinterLayout&) = delete;
    CNoPrinterLayout& operator=(const CNoPrinterLayout&) = delete;
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
    class CPrinterSystem* m_previous = nullptr;
};

// The statement parts of the reports, in the run's order: the result analysis (owned, with the
// budget column when "med budget" is on), the balance report (item and header
// flags 0 with accounts, 2 without) and the income report (1, 3), both shared; then the two
// template printouts through the hidden template lists (shared, flags 0 and 1), each list
// cleared of its marks and rebuilt over its template with every row unless "endast använda" is
// on. A null list leaves its template out. True when anything was added.
bool AddStatementReportParts(CPrintHandler& job, const CRapportPrintInfoData& part, CBrRrTreeList* balanceList,
                             CBrRrTreeList* incomeList);
// The English reports: balance 64 with accounts, 66 without; income 65 and 67.
bool AddEnglishStatementReportParts(CPrintHandler& job, const CRapportEngPrintInfoData& part);

// The result of the closing-control dialog that asks the print central to close.
inline constexpr int kClosingControlGoTo = 7905;

class CPrintCentralDlg : public CBaseDialog2
{
public:
    explicit CPrintCentralDlg(CPrintListData* list, CWnd* parent = nullptr);
    ~CPrintCentralDlg() override;

    CPrintListData& List() { return *m_pList; }
    int GetPageCount() const { return static_cast<int>(m_tabs.size()); }
    CPrintTab* GetTab(int index) const { return m_tabs[static_cast<size_t>(index)]; }
    // The row of a page's part (its index in the part list).
    int FindRow(const CString& title) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnStep(WPARAM wParam, LPARAM lParam) override;

    void FillPartList();
    void EnablePagesByCheck();
    void OnPartSelChange();
    void OnPartDblClk();
    void OnPartCheckChange();
    void CollectSettings();
    void UpdateOutputButtons();
    void OnPageEditChanged(int id);
    void OnSpin(int id, int step);
    // Builds the job of the selected parts and sends it to the output; true when output was made.
    bool RunPrint(int kind);
    // False when the run prints a statement while accounts with balances have no base account,
    // or a balance sheet whose sides do not balance, and the user, told which, stops; true
    // without the check before print.
    bool ConfirmStatementsBeforePrint();
    void OnPreview() { RunPrint(PRINTOUT_PREVIEW); }
    void OnPdf() { RunPrint(PRINTOUT_PDF); }
    void OnMail() { RunPrint(PRINTOUT_MAIL); }
    void OnClosingControl();
    void OnPrinterSetup();
    void OnSavePrintList();
    void OnLoadPrintList();
    // The text of 8113 (the print list's name or "Ingen utskriftslista är vald").
    CString GetListName();

    CCheckListBox m_partList;
    CPEdit m_firstEdit, m_lastEdit, m_copiesEdit;
    CDInt m_allPages, m_firstPage, m_lastPage, m_copies;
    std::vector<CPrintTab*> m_tabs;
    // The invisible lists 8091 (balance sheet) and 8092 (income statement) through which the
    // templates print.
    CBrRrTreeList m_balanceTemplateList, m_incomeTemplateList;

private:
    void ShowTab(int index);
    void SetListName(const CString& text);
    CPrintListData* m_pList;
    bool m_bFilling = false;

    DECLARE_MESSAGE_MAP()
};
