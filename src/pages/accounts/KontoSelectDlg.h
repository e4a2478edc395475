#pragma once

// "Välj konto": picks an account of the chart by typing its number or part of its name, or
// creates a new one. The list shows "number name" per account in Swedish order; typing in
// either field selects the first matching line and fills the other field.

#include "app/BaseDialog.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

inline constexpr UINT IDD_KONTO_SELECT = 159;
inline constexpr int IDC_KONTOSEL_NUMBER = 1820;
inline constexpr int IDC_KONTOSEL_NAME = 1821;
inline constexpr int IDC_KONTOSEL_LIST = 9714;
inline constexpr int IDC_KONTOSEL_TRANSFER = 1000;
inline constexpr int IDC_KONTOSEL_CREATE = 9710;

// An account as a caller's list gives it instead of the chart.
struct CKontoListRecord
{
    int number = 0;
    CString name;
};

class CKontoSelectDlg : public CBaseDialog
{
public:
    CKontoSelectDlg(UINT templateId, CWnd* parent, const std::vector<CKontoListRecord>* records);

    CPEdit m_number;
    CPEdit m_name;
    CPList m_list;
    bool m_bReadOnly = false;
    const std::vector<CKontoListRecord>* m_pRecords = nullptr;
    // The number text put into the number field at the start, and the number field's text
    // after "&Överför".
    CString m_strPreset;
    CString m_strChosen;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // Runs the search for the field that changed (0: the number field).
    void Search(int changedId);
    void Create();

private:
    void FillFromChart();
    void FillLines(std::vector<CString> lines);
    void OnSelectionChanged();
    void UpdateTransferButton();
    int FindPrefix(const CString& prefix) const;
    int FindContaining(const CString& upperText) const;

    std::vector<CString> m_lines;  // the list's lines in their order
    bool m_bInSearch = false;
};
