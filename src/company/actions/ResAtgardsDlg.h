#pragma once

// The general actions ("Generella åtgärder, Reko", page 12004 of the closing view) and the
// annual report's actions ("Åtgärder årsredovisning, Reko", page 13003 of the annual-report
// view) as pages: the list in a grid whose last row takes a new action, a note for the whole
// list, and the page commands "&Skapa..." (standard actions chosen in dialog 173) and "&Ta bort".
// Unlike the schedule's action dialog, the pages change the program's lists at once and mark the
// closing modified at every change.

#include "app/ArdenoBaseDialog.h"
#include "company/actions/ActionCells.h"
#include "company/actions/AtgardHanterare.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"
#include "values/DString.h"

inline constexpr UINT IDD_RES_ATGARDER = 174;
inline constexpr UINT IDD_RES_STANDARD_ATGARDER = 173;
inline constexpr int kGeneralActionsPage = 12004;
inline constexpr int kAnnualReportActionsPageId = 13003;

enum : int {
    IDC_ATGARD_GRID = 1164,
    IDC_ATGARD_NOTE_LABEL = 1815,
    IDC_ATGARD_NOTE = 1665,
    IDC_ATGARD_STANDARD_TEXT = 8131,
    // The page commands the two views forward to their page.
    ID_ATGARD_CREATE = 40800,
    ID_ATGARD_REMOVE = 40803,
};


class CResAtgardsDlg;

class CResAtgardsGridData : public CPGridData
{
public:
    CResAtgardsGridData(CStandardAtgardHanterare& list, CResAtgardsDlg* owner) : m_list(list), m_owner(owner) {}

    int GetRowCount() override { return m_list.GetCount() + 1; }
    int GetColCount() override { return ATGCOL_COUNT; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellControl(int row, int col) override;
    int GetMaxTextLength(int row, int col) override;
    bool ShowsTitleTip(int row, int col) override;
    // The widths in characters add up to 100, so that they are the columns' shares of the grid.
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override;
    COLORREF GetEditableCellColor(int row, int col) override;
    // The grid stands on the dialog's own background.
    COLORREF GetGridBackgroundColor() override { return GetOwnerDialogBackground(); }
    COLORREF GetReadOnlyCellColor(int row, int col) override;

    CStandardAtgardHanterare& List() { return m_list; }

private:
    bool IsGrey(int row, int col) const;

    CStandardAtgardHanterare& m_list;
    CResAtgardsDlg* m_owner;
};

class CResAtgardsDlg : public CArdenoBaseDialog
{
public:
    // general: the general actions (page 12004), else the annual report's (page 13003).
    explicit CResAtgardsDlg(bool general, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void OnViewNotify() override { RefreshGrid(); }

    // The closing may be changed: asks to unlock a locked closing, then yes only while the
    // closing is writable and not locked.
    bool CanChangeControl();
    // "&Skapa...": the standard actions to copy into the list.
    void OnCreate();
    // "&Ta bort": the post of the grid's current row, after the question.
    void OnRemove();
    // A cell of the grid changed the list.
    void OnCellStored();
    void RefreshGrid();

    bool IsGeneral() const { return m_general; }
    CStandardAtgardHanterare& List() { return m_gridData.List(); }
    CResAtgardsGridData& GridData() { return m_gridData; }
    CPGrid& Grid() { return m_grid; }
    // The closing's note the page edits.
    CString& Note();

private:
    LRESULT OnRefreshAll(WPARAM wParam, LPARAM lParam);

    bool m_general;
    CResAtgardsGridData m_gridData;
    CPGrid m_grid;
    CDString m_note;
    bool m_loadingNote = false;

    DECLARE_MESSAGE_MAP()
};

class CResStandardAtgardsGridData : public CPGridData
{
public:
    explicit CResStandardAtgardsGridData(CStandardAtgardHanterare& list) : m_list(list) {}

    int GetRowCount() override { return m_list.GetTemplateCount(); }
    int GetColCount() override { return 2; }
    CString& GetCellText(CString& text, int row, int col) override;
    // "Ingår" ticked chooses the template action, cleared leaves it out; an action already in
    // the list does not change.
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellControl(int row, int col) override;
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override { return col == 0 ? 10 : 90; }
    COLORREF GetEditableCellColor(int row, int col) override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;

private:
    CStandardAtgardHanterare& m_list;
};

// Dialog 173: the template actions of the list's kind, the ones already in the list ticked and
// grey. OK copies the ticked ones into the list.
class CResStandardAtgardsDlg : public CArdenoBaseDialog
{
public:
    CResStandardAtgardsDlg(CStandardAtgardHanterare& list, bool general, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CResStandardAtgardsGridData& GridData() { return m_gridData; }
    CPGrid& Grid() { return m_grid; }

private:
    CStandardAtgardHanterare& m_list;
    bool m_general;
    CResStandardAtgardsGridData m_gridData;
    CPGrid m_grid;
};

// Pages 12004 and 13003 of the two views.
void RegisterActionPages();
