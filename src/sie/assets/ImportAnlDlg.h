#pragma once

// The two check lists of the imports from the maker's other products: the schedules to be made
// from the fixed-asset register (template 189) and the ledger schedules to be made from the
// linked accounting program (template 299).

#include "app/ArdenoBaseDialog.h"
#include "platform/gui/CheckListBox.h"

class CImportAnl;

class CImportAnlDlg : public CArdenoBaseDialog
{
public:
    explicit CImportAnlDlg(CImportAnl& import, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CCheckListBox& List() { return m_list; }
    // The list index of the report item of a kind (0, 1, 2); -1 when it is not listed.
    int ReportItem(int kind) const { return m_reportItems[kind]; }

private:
    void OnCheckChanged();

    CCheckListBox m_list;
    CImportAnl& m_import;
    int m_reportItems[3] = {-1, -1, -1};
    // The ticks of the report items as last seen, to tell which one the user turned.
    int m_reportTicks[3] = {0, 0, 0};
};

class CImportPellinDlg : public CArdenoBaseDialog
{
public:
    explicit CImportPellinDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CCheckListBox& List() { return m_list; }

    bool m_customers = true;
    bool m_suppliers = true;

private:
    CCheckListBox m_list;
    int m_customerItem = -1;
    int m_supplierItem = -1;
};

// Shows the ledger choice; true on OK, the two flags then say which ledgers to fetch.
bool AskLedgerImport(bool& customers, bool& suppliers);
