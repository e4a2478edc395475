#pragma once

// The two signature pages of the annual-report editor in a K2 annual closing: the signing of
// the annual report (822, document "S4308") and the auditor's endorsement (823, "S4307"). A page
// shows the values of the document's signature table, where every row pairs an element name in
// its first cell with the value in its second, and the people who sign from the closing's board
// list. Every finished edit goes at once into the table; the auditing firm also into every other
// signature document of the report.

#include "ui/controls/ViewDlgTab.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/PButtons.h"
#include "values/DDate.h"
#include "values/DString.h"

#include <vector>

class CArCtrl;
class CRepTabell;
class CReportRub;

inline constexpr UINT IDD_AR_SIGNATURES = 822;
inline constexpr UINT IDD_AR_ENDORSEMENT = 823;
inline constexpr UINT IDD_AR_CERTIFICATE = 824;
enum : int {
    IDC_SIGN_PLACE = 1020,
    IDC_SIGN_STANDARD = 1021,
    IDC_SIGN_DATE = 1022,
    IDC_SIGN_AUDIT_DATE = 1023,
    IDC_SIGN_FIRM = 1024,
    IDC_SIGN_DEVIATING = 1025,
    IDC_SIGN_PRINCIPAL = 1034,
    IDC_SIGN_FIRST_AREA = 1035,
    IDC_SIGN_SECOND_AREA = 1036,
    IDC_SIGN_SIGNERS = 1037,
    IDC_SIGN_SENTENCE = 1038,
    IDC_SIGN_DISCLOSURE = 1040,
    IDC_SIGN_DISCLOSURE_AREA = 1041,
    IDC_SIGN_MEETING_DATE = 1050,
};

// The controls of one auditor slot: "Påtecknad av:", the signature, the name and the title.
struct CAuditorSlotIds
{
    int label;
    int signature;
    int name;
    int title;
};
inline constexpr CAuditorSlotIds kAuditorSlotIds[4] = {
    {1047, 1042, 1026, 1027},
    {1046, 1043, 1028, 1029},
    {1049, 1044, 1030, 1031},
    {1048, 1045, 1032, 1033},
};

// The element names of the signature tables.
inline constexpr const char* kSignPlaceElement = "UndertecknandeAvArsredovisningOrt";
inline constexpr const char* kSignDateElement = "UndertecknandeAvArsredovisningDatum";
inline constexpr const char* kAuditStandardElement =
    "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning";
inline constexpr const char* kAuditDeviatingElement =
    "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning";
inline constexpr const char* kAuditDisclosureElement =
    "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning";
inline constexpr const char* kAuditFirmElement = "ValtRevisionsbolagsnamn";
inline constexpr const char* kEndorsePlaceElement = "RevisionensAvslutandeOrt";
inline constexpr const char* kEndorseDateElement = "RevisionensAvslutandeDatum";
inline constexpr const char* kCertificateMeetingElement = "FaststallelseintygStammodatum";
inline constexpr const char* kCertificatePlaceElement = "FaststallelseintygOrt";
inline constexpr const char* kCertificateDateElement = "FaststallelseintygDatum";

// The board members who sign, two to a row pair: the upper row of a pair leaves room for the
// signatures (drawn in italic), the lower row gives the names. Nothing can be edited.
class CUnderskrifterGridData : public CPGridData
{
public:
    void SetSigners(const std::vector<CString>* signers) { m_signers = signers; }
    void SetColours(COLORREF text, COLORREF background)
    {
        m_text = text;
        m_background = background;
    }
    // "first last" of the signer in that cell, empty where there is none.
    CString SignerText(int row, int col) const;

    int GetRowCount() override;
    int GetColCount() override { return 2; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool IsReadOnly(int, int) override { return true; }
    bool HasVerticalScrollBar() override { return false; }
    bool HasHorizontalScrollBar() override { return false; }
    bool VerticalScrollBarOff() override { return true; }
    bool HorizontalScrollBarOff() override { return true; }
    int GetFitMode() override { return 3; }
    int GetColumnPercent(int) override { return 50; }
    int GetRowHeight(int row) override { return row % 2 == 0 ? 25 : -1; }
    bool IsCellItalic(int row, int) override { return row % 2 == 0; }
    int ShowVerticalLines() override { return 0; }
    int ShowHorizontalLines() override { return 0; }
    COLORREF GetCellTextColor(int, int) override { return m_text; }
    COLORREF GetReadOnlyCellColor(int, int) override { return m_background; }
    COLORREF GetEditableCellColor(int, int) override { return m_background; }

private:
    const std::vector<CString>* m_signers = nullptr;
    COLORREF m_text = 0;
    COLORREF m_background = 0xFFFFFF;
};

// The common page: place, date, firm and the auditors.
class CARSubTab : public CViewDlgTab
{
public:
    CARSubTab(UINT templateId, const char* documentId);

    // The controller whose current document the page shows and writes.
    void SetController(CArCtrl* ctrl) { m_ctrl = ctrl; }
    const CString& GetDocumentId() const { return m_documentId; }
    // The first table of the shown document's chosen alternative (the default one is chosen
    // when none is): the current document when it is this page's, else the one last loaded
    // while it is still in the report; null without one.
    CRepTabell* GetSignatureTable();
    // An edit not yet written (the user is still in the field) goes into the table now.
    void SavePending();

    // The lists from the board list and the values from the table.
    virtual void LoadFromTable();
    // The auditors into the four slots, the principal's label and the two areas.
    virtual void FillAuditorSlots();
    // What the page's choices enable and say (nothing on the endorsement page).
    virtual void UpdateState() {}
    // Reloaded and brought up to date while it is shown.
    void Refresh();

    const std::vector<CString>& GetAuditors() const { return m_auditors; }

    BOOL OnInitDialog() override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    // The element a value control writes; null for other controls.
    virtual const char* ElementOf(int id) const;
    // Writes the control's value into the table (the firm also into the other documents).
    virtual void SaveControl(int id);
    // The control's text; once its window is gone (the editor closes), its bound value's.
    CString ControlText(int id);
    virtual CString BoundText(int id);
    // A control's text shown without counting as an edit and without moving an unchanged
    // field's caret.
    void ShowText(CDString& value, int id, const CString& text);
    void ShowDate(CDDate& value, int id, const CString& text);
    void ReadPeople();

    CDString m_place;
    CDDate m_date;
    CDString m_firm;
    std::vector<CString> m_auditors;
    RECT m_workArea{};
    unsigned char m_changed = 0;

    CArCtrl* m_ctrl = nullptr;
    CString m_documentId;
    // The document the values were loaded from; looked up in the report before it is used.
    CReportRub* m_heading = nullptr;
    bool m_loading = false;
};

// Page 822: the board's signatures and the audit report.
class CArSubUnderskrifterARTab : public CARSubTab
{
public:
    CArSubUnderskrifterARTab();

    void LoadFromTable() override;
    void FillAuditorSlots() override;
    void UpdateState() override;

    const std::vector<CString>& GetSigners() const { return m_signers; }
    CUnderskrifterGridData& GetSignerData() { return m_gridData; }
    CPGrid& GetSignerGrid() { return m_grid; }
    // 1 standard wording, 0 deviating.
    int GetAuditChoice() const { return m_choice.GetValue(); }

    BOOL OnInitDialog() override;

protected:
    const char* ElementOf(int id) const override;
    void SaveControl(int id) override;
    CString BoundText(int id) override;

private:
    // The grid as high as its rows and 5 more; the controls below it follow.
    void FitSignerGrid();

    std::vector<CString> m_signers;
    CPRadio m_choice;
    CDDate m_auditDate;
    CDString m_disclosure;
    CUnderskrifterGridData m_gridData;
    CPGrid m_grid;
};

// Page 823: the auditor's endorsement.
class CArSubUnderskrifterRBTab : public CARSubTab
{
public:
    CArSubUnderskrifterRBTab();

    void LoadFromTable() override;

protected:
    const char* ElementOf(int id) const override;
};

// Page 824: the certificate of adoption, the date of the meeting that adopted the statements and
// the place and date of the certificate. Shown only for a certificate that keeps its values in a
// table (a report of an older version keeps its certificate as a text).
class CArSubFaststallelseTab : public CARSubTab
{
public:
    CArSubFaststallelseTab();

    // Whether the document keeps the certificate's values in its table.
    static bool HoldsCertificateTable(CReportRub* heading);

    void LoadFromTable() override;
    BOOL OnInitDialog() override;

protected:
    const char* ElementOf(int id) const override;
    CString BoundText(int id) override;

private:
    CDDate m_meetingDate;
};
