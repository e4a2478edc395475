#pragma once

// Dialog 185 ("Procentsatser/belopp"): the table of rates and amounts per year that the
// schedules compute with, as a grid of values in percent. The dialog works on a table of its
// own read from the rate folder; an import fetches a new "procent.mal" into the closing's bin
// folder and shows it, and OK after a change writes the rate folder's file and only then reads
// the program-wide table again and recomputes every schedule.

#include "app/ArdenoBaseDialog.h"
#include "schedules/framework/ConstantHandler.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"
#include "values/Num.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

inline constexpr UINT IDD_PROC = 185;

enum : int {
    IDC_PROC_GRID = 1164,
    IDC_PROC_OK = 1000,
    IDC_PROC_IMPORT = 8003,
};

// One constant id: its text and its values, newest year first.
struct ProcGridRow
{
    int id = -1;
    CString text;
    std::vector<CNum6> values;
};

class CProcGridData : public CPGridData
{
public:
    static constexpr int kRowCount = 55;
    // The real-estate rates (ids 41 and on) stay in the rows and the file but are not shown.
    static constexpr int kShownRows = 41;

    explicit CProcGridData(CConstantHandler* handler, CWnd* owner = nullptr);

    // The rows anew from the table: every id, every year from the largest down.
    void Fill();

    int GetRowCount() override { return kShownRows; }
    int GetColCount() override { return static_cast<int>(m_years.size()) + 1; }
    // "%d.  %s" in column 0; a year's value times 100, trailing zero decimals removed.
    CString& GetCellText(CString& text, int row, int col) override;
    // The typed percentage divided by 100 into the year's value; column 0 refused.
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    // Column 0 always, every cell while the closing is write-protected or locked.
    bool IsReadOnly(int row, int col) override;
    int GetColumnPercent(int) override { return 0; }
    int GetMinColumnWidth(int col) override { return col == 0 ? 290 : 50; }
    bool HasVerticalScrollBar() override { return false; }
    bool HasHorizontalScrollBar() override { return false; }
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    bool ReadOnlyCellsDisabled() override { return true; }
    // The grid data's own query with one argument: 2 for a non-zero argument, else 0.
    int AnswerOwnQuery(int argument) const { return argument != 0 ? 2 : 0; }

    // The file as the rate folder keeps it: every id's text, its values from the largest year
    // down with six decimals, then the lines of years the table did not load, CR LF lines.
    std::string BuildFileText() const;

    const ProcGridRow& Row(int id) const { return m_rows[static_cast<size_t>(id)]; }
    const std::vector<int>& Years() const { return m_years; }
    bool m_modified = false;

private:
    CConstantHandler* m_handler;
    std::array<ProcGridRow, kRowCount> m_rows;
    std::vector<int> m_years;
};

class CProcDlg : public CArdenoBaseDialog
{
public:
    explicit CProcDlg(CWnd* parent = nullptr);
    ~CProcDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A changed table is saved first; a failed save keeps the dialog open.
    void OnOK() override;

    // The rate file fetched into the closing's bin folder and shown.
    void Import();
    // The grid written to the rate folder's "procent.mal"; false with "Kan inte spara".
    bool Save();

    CProcGridData& GridData() { return m_gridData; }
    CConstantHandler& Handler() { return m_handler; }
    CPGrid& Grid() { return m_grid; }

    // The main window's: the rate file fetched to the path (true when it arrived), and every
    // schedule of the open closing recomputed. Without a fetch the import fails.
    std::function<bool(const CString& path)> m_fetchRates;
    std::function<void()> m_refreshSchedules;

private:
    CConstantHandler m_handler;
    CProcGridData m_gridData;
    CPGrid m_grid;
    bool m_initialised = false;
};
