#pragma once

// The change dialog of a balance update ("Saldo/kontoförändringar"): the changed and new
// accounts of an import with their old and new book balances; its OK writes them into the chart.
//
// "&Kontrollera" goes through the rows and opens the create-account dialog for every account the
// chart lacks; "&Godkänn alla" creates them all without asking. A copy of the chart is saved
// first, so that the user who aborts after a cancelled create dialog gets the chart back as it
// was.

#include "app/BaseDialog.h"
#include "platform/gui/Controls.h"

#include <functional>
#include <vector>

class CImportSIEKonto;
class CImpKonto;
class CUpdateChangedKontoDlg;

inline constexpr UINT IDD_UPDATE_CHANGED_KONTO = 78;
inline constexpr int IDC_CHANGED_NUMBER_HEADER = 1691;
inline constexpr int IDC_CHANGED_NAME_HEADER = 1821;
inline constexpr int IDC_CHANGED_OLD_HEADER = 2727;
inline constexpr int IDC_CHANGED_NEW_HEADER = 2728;
inline constexpr int IDC_CHANGED_LIST = 1669;
inline constexpr int IDC_CHANGED_CHECK = 1000;
inline constexpr int IDC_CHANGED_APPROVE_ALL = 2738;
inline constexpr int IDC_CHANGED_HELP = 57670;
inline constexpr int IDC_CHANGED_PRINT = 1004;
// The status text of the progress dialog.
inline constexpr int IDC_CHANGED_PROGRESS_TEXT = 1487;

// The red of a changed column.
inline constexpr COLORREF kChangedTextColour = RGB(255, 0, 0);

// The list of the dialog: one row per changed account, its tab-separated columns placed under
// the dialog's header texts.
class CUpdateChangedListBox : public CListBox
{
public:
    explicit CUpdateChangedListBox(CUpdateChangedKontoDlg& owner) : m_owner(owner) {}

    static constexpr int kMaxColumns = 20;

    // Takes the header ids of the columns (a list ended by -1, at most kMaxColumns) with their
    // alignments (DT_LEFT or DT_RIGHT).
    void LoadColumnLayout(const int* headerIds, const UINT* alignments);
    // Adds the given number of empty items; the dialog gives their texts when they are drawn.
    void AddRows(int count);
    // The colour of a column's text for a row's change flags: red where the flags mark the column
    // as changed, else the normal colour.
    static COLORREF SetChangeTextColour(int column, int flags, COLORREF normal);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawRow(CDC& dc, const RECT& rowRect, int row);
    void DrawColumns(CDC& dc, const RECT& rowRect, const CString& text, int flags);

    int GetColumnCount() const { return m_columnCount; }

private:
    CUpdateChangedKontoDlg& m_owner;
    int m_columnIds[kMaxColumns + 1] = {-1};
    UINT m_columnAlign[kMaxColumns] = {};
    int m_columnCount = 0;
};

class CUpdateChangedKontoDlg : public CBaseDialog
{
public:
    CUpdateChangedKontoDlg(CImportSIEKonto& importer, const std::vector<int>& rowIndices,
                           const std::vector<int>& rowFlags, int rowCount, bool updatePreviousYear,
                           CWnd* parent = nullptr);

    // ---- Fields, in order ----
    CUpdateChangedListBox List;
    CImportSIEKonto& ImportData;
    const std::vector<int>& RowIndices;
    const std::vector<int>& RowFlags;
    int RowCount = 0;
    bool UpdatePreviousYear = false;
    bool ApproveAll = false;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;

    // Writes the rows into the chart (the work of both buttons; "&Godkänn alla" sets ApproveAll
    // first). Without a window it shows no progress dialog and ends nothing; it answers IDOK
    // (also after an abort, which restored the chart).
    int RunUpdate();
    // One imported account into the chart, then the chart sorted. False when the create dialog of
    // a new account was cancelled.
    bool UpdateAccount(const CImpKonto& account);
    // A row's text, the four tab-separated columns (number, imported name, the chart's book
    // balance or "Nytt Konto", the imported balance), and its change flags; empty and 0 outside
    // the list.
    CString GetRowText(int row, int& flags) const;
    // The imported account of a row; null outside the list.
    const CImpKonto* GetRowAccount(int row) const;

private:
    bool UpdateAccountInChart(const CImpKonto& account, bool sortAfter);
    // Set while the create dialog of the current row was cancelled.
    bool m_createCancelled = false;
    // Numbers the create dialog gave instead of the imported ones.
    std::vector<int> m_typedNumbers;
};

// Shows the dialog modally over the importer's accounts at the given positions with their change
// flags; IDCANCEL when the user cancelled, any other result means the update was done.
int ShowUpdateChangedKontoDlg(CImportSIEKonto& importer, const std::vector<int>& rowIndices,
                              const std::vector<int>& rowFlags, bool updatePreviousYear);

// The answer of the dialog without a display, for the tests of the balance update. While a
// runner is set, ShowUpdateChangedKontoDlg makes the dialog object without its window, hands it
// to the runner instead of showing it and answers what the runner answers. A runner presses
// "&Godkänn alla" with `d.ApproveAll = true; return d.RunUpdate();`, "&Kontrollera" with
// `return d.RunUpdate();` (its create dialogs then need a display), and "Avbryt" with
// `return IDCANCEL;`. An empty runner restores the modal dialog; the runner set before is answered.
using UpdateChangedKontoRunner = std::function<int(CUpdateChangedKontoDlg& dialog)>;
UpdateChangedKontoRunner SetUpdateChangedKontoRunner(UpdateChangedKontoRunner runner);
