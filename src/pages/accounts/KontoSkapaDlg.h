#pragma once

// "Skapa konto" / "Ändra konto": creates one account of the chart or changes one. The base
// accounts are chosen from the base chart in combo boxes and the field codes typed as numbers
// (FieldCodeCandidates answers what a drop-down of codes lists); OK runs the checks of
// RunKontoSkapaOk and moves the focus to the field a refusal names.

#include "app/BaseDialog.h"
#include "pages/accounts/KontoSkapaCheck.h"

#include <utility>
#include <vector>

inline constexpr UINT IDD_KONTO_SKAPA = 160;
inline constexpr int IDC_SKAPA_NUMBER = 1820;
inline constexpr int IDC_SKAPA_NAME = 1821;
inline constexpr int IDC_SKAPA_BASE = 1961;
inline constexpr int IDC_SKAPA_CODE1 = 1766;
inline constexpr int IDC_SKAPA_CODE2 = 1772;
inline constexpr int IDC_SKAPA_CREDIT_BASE = 2039;
inline constexpr int IDC_SKAPA_CREDIT_CODE1 = 1767;
inline constexpr int IDC_SKAPA_CREDIT_CODE2 = 1773;
inline constexpr int IDC_SKAPA_BY_SIGN = 2083;
inline constexpr int IDC_SKAPA_OK = 1000;
inline constexpr int IDC_SKAPA_APPROVE_ALL = 2738;

class CKontoSkapaDlg : public CBaseDialog
{
public:
    // Create mode.
    explicit CKontoSkapaDlg(CWnd* parent = nullptr, const std::vector<CKontoListRecord>* callersList = nullptr);
    // Change mode, starting from the record.
    CKontoSkapaDlg(const CKontoLinkRecord& record, CWnd* parent = nullptr,
                   const std::vector<CKontoListRecord>* callersList = nullptr);

    bool m_bNumberReadOnly = false;
    bool m_bOfferApproveAll = false;
    bool m_bDoNotWrite = false;
    const std::vector<CKontoListRecord>* m_pCallersList = nullptr;
    CString m_strLastWarned;
    bool m_bCreateMode = true;
    bool m_bChanged = false;
    bool m_bAcceptAtOnce = false;
    bool m_bNoPlacement = false;
    // Field codes 1 and 2 and the credit side's, put into the code fields at initialisation.
    int m_presetCodes[4] = {0, 0, 0, 0};
    // OK checks and writes even when no field was changed (the store's create operation).
    bool m_bCheckOnOk = false;
    // The texts the fields start with; after IDOK the texts they ended with.
    CKontoSkapaFields m_fields;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Return in one of the dialog's fields presses OK, its default button, where the program's
    // dialogs otherwise move on to the next field.
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    // Reacting to a change of a control.
    void Update(int id);
    // A new number's base account, field codes and name from the base chart and the mapping.
    void Propose();
    // Fills a side's two code fields from its valid base account (emptied without one).
    void FillCodesFromBase(bool credit);
    void ShowPlacementTexts();
    // The drop-down lines "%s\t%s" (label, description) with their codes that a code field
    // offers for the typed text; the company form decides the table.
    std::vector<std::pair<CString, int>> FieldCodeCandidates(int fieldId, const CString& typed, bool listEverything);

private:
    CString Text(int id) const;
    void SetCode(int id, int code);
    void SelectBase(int comboId, const CString& text);
    bool PlaceBaseAccounts(int base, int creditBase);
    bool m_bNumberTyped = false;
    bool m_bSetting = false;
    void ReadFields();
};

// Runs the create dialog with the preset number: the number created, 0 when cancelled.
int RunCreateAccountDialog(const CString& preset, CWnd* parent);
