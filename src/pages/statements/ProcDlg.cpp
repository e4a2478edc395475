/*
 * Shows a table of rates per year as percentages, lets the user type or import new ones and writes
 * them back as a text file. Fill copies the handler's figures into rows of six-decimal fractions;
 * the grid reads and changes only these copies, and BuildFileText turns them into the file. Typing
 * therefore never reaches the handler, and another Fill replaces what was typed. The modified flag
 * decides whether OK saves, after which the program-wide table is reloaded and the schedules are
 * refreshed, in that order.
 */
#include "pages/statements/ProcDlg.h"

#include "app/AppSettings.h"
#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cmath>
#include <limits>

namespace {

enum : unsigned {
    IDS_PROC_VALUE_HEADING = 34560,
    IDS_PROC_IMPORT_FAILED = 34561,
    IDS_PROC_IMPORT_DONE = 34562,
    IDS_PROC_CANNOT_SAVE = 34563,
    IDS_PROC_OK = 34564,
};

// The same name serves two places: Import fetches into the closing's bin folder, while Save writes
// to the path that GetPercentRatePath gives.
constexpr const char* kRateFile = "procent.mal";

bool ClosingIsClosed()
{
    const CBokfData& data = GetBokfData();
    return data.IsWriteProtected() || data.IsLocked(false);
}

CNum6 Hundred()
{
    return CNum6(100.0);
}

// The table's value as six decimals, rounded half away from zero; the error state when it
// does not fit.
CNum6 ScaledValue(double value)
{
    CNum6 number;
    // 0.3142 becomes the integer 314200, which is then stored with six decimals.
    const double scaled = std::round(value * 1000000.0);
    // The limit lies just under the largest 64-bit integer, about 9.223e18, so the cast below
    // stays defined. Infinity and NaN are caught by the first test.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        number.SetErrorQuiet();
    else
        number.SetScaled(static_cast<std::int64_t>(scaled), false, 6);
    return number;
}

void Warn(unsigned textId)
{
    PMessageBoxWarning(LoadResString(textId), LoadResString(IDS_PROC_OK), 1, -1);
}

} // namespace

// ---- CProcGridData -------------------------------------------------------------------------------

CProcGridData::CProcGridData(CConstantHandler* handler, CWnd*) : m_handler(handler) {}

void CProcGridData::Fill()
{
    m_years.clear();
    if (!m_handler)
        return;
    // Both bounds are included and the years run downwards: with 2022 and 2024 as bounds, columns
    // 1, 2 and 3 are 2024, 2023 and 2022. Index i in m_years and in a row's values means the same
    // year, which is column i + 1.
    const int maxYear = m_handler->GetMaxYear();
    const int minYear = m_handler->GetMinYear();
    // An empty table has no year at all (both bounds 0).
    if (m_handler->GetEntryCount() > 0)
        for (int year = maxYear; year >= minYear; --year)
            m_years.push_back(year);
    for (int id = 0; id < kRowCount; ++id) {
        ProcGridRow& row = m_rows[static_cast<size_t>(id)];
        // Fill also runs after an import, so the old values have to go before the new ones are
        // appended.
        row.values.clear();
        row.id = id;
        row.text = m_handler->GetText(id);
        row.values.reserve(m_years.size());
        for (int year : m_years)
            row.values.push_back(ScaledValue(m_handler->GetConstant(id, year)));
    }
}

CString& CProcGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    if (row < 0 || row > kShownRows || col < 0 || col > static_cast<int>(m_years.size()))
        return text;
    const ProcGridRow& r = m_rows[static_cast<size_t>(row)];
    if (col == 0) {
        text.Format("%d.  %s", row + 1, static_cast<const char*>(r.text));
        return text;
    }
    if (static_cast<size_t>(col - 1) >= r.values.size())
        return text;
    CNum6 shown;
    // A stored 0.3142 is shown as 31.42. StoreCellText does the reverse, so the two must keep the
    // same factor.
    CNum::MultiplyExact(r.values[static_cast<size_t>(col - 1)], Hundred(), shown, false);
    text = shown.FormatText(NUMFMT_TRIMMED);
    return text;
}

bool CProcGridData::StoreCellText(int row, int col, const CString& text)
{
    if (col <= 0 || row < 0 || row > kShownRows || col > static_cast<int>(m_years.size()))
        return false;
    ProcGridRow& r = m_rows[static_cast<size_t>(row)];
    if (static_cast<size_t>(col - 1) >= r.values.size())
        return false;
    CNum6 typed;
    typed.ParseText(text);
    CNum6 value;
    // A typed 31.42 is kept as 0.3142, the scale in which the file is written.
    CNum::Divide(typed, Hundred(), value, false);
    r.values[static_cast<size_t>(col - 1)] = value;
    // Set by any accepted text, even one equal to the old value, so OK then writes the file.
    m_modified = true;
    return true;
}

CString& CProcGridData::GetColumnHeading(CString& text, int col)
{
    text.Empty();
    if (col == 0)
        text = LoadResString(IDS_PROC_VALUE_HEADING);
    else if (col > 0 && static_cast<size_t>(col - 1) < m_years.size())
        text.Format("%d", m_years[static_cast<size_t>(col - 1)]);
    return text;
}

bool CProcGridData::IsReadOnly(int, int col)
{
    return col == 0 || ClosingIsClosed();
}

COLORREF CProcGridData::GetReadOnlyCellColor(int, int) { return RGB(255, 255, 255); }

std::string CProcGridData::BuildFileText() const
{
    std::string out;
    // Gives the reference below something to refer to when there is no handler; it has to live as
    // long as the loops that use it.
    const std::vector<LaterYearLine> none;
    const std::vector<LaterYearLine>& later = m_handler ? m_handler->GetLaterYearLines() : none;
    for (int id = 0; id < kRowCount; ++id) {
        const ProcGridRow& row = m_rows[static_cast<size_t>(id)];
        const CString keyword = CConstantHandler::GetConstantKeyword(id);
        CString line;
        line.Format("#Text \"%s\"\r\n", static_cast<const char*>(row.text));
        out += line.GetString();
        for (size_t i = 0; i < m_years.size(); ++i) {
            // A row with fewer values than there are years gets a zero line for the rest, so every
            // id has one line per year in the file. The decimal point is passed explicitly to keep
            // the file text independent of how cells are shown.
            const CString value = i < row.values.size() ? row.values[i].FormatText(NUMFMT_PLAIN, '.') : CString("0.000000");
            line.Format("#%s %d %s\r\n", static_cast<const char*>(keyword), m_years[i], static_cast<const char*>(value));
            out += line.GetString();
        }
        // The rate service ships next year's figures ahead; this version does not show them,
        // but the file keeps them for the program year that reads them.
        for (const LaterYearLine& kept : later)
            if (kept.id == id) {
                out += kept.line.GetString();
                out += "\r\n";
            }
        out += "\r\n";
    }
    return out;
}

// ---- CProcDlg ------------------------------------------------------------------------------------

CProcDlg::CProcDlg(CWnd* parent) : CArdenoBaseDialog(IDD_PROC, parent), m_gridData(&m_handler, this)
{
    m_handler.m_rateFolder = true;
    m_handler.LoadConstants();
    // Later loads read the closing's bin folder, where the import puts what it fetched.
    m_handler.m_rateFolder = false;
}

CProcDlg::~CProcDlg()
{
    // The grid window goes before the data it shows.
    if (IsWindow())
        DestroyWindow();
}

BOOL CProcDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_gridData.Fill();
    // The rows are filled before the grid is attached, because the grid takes its column count
    // from the years that Fill finds.
    m_grid.AttachData(this, IDC_PROC_GRID, &m_gridData, nullptr);
    m_initialised = true;
    return TRUE;
}

void CProcDlg::Import()
{
    // The bin folder path is built only when the closing has a folder. Otherwise the path stays
    // empty and the import ends with the same message as when no fetch function is set.
    const CString path = GetBokfData().GetClosingFolder().IsEmpty() ? CString()
                                                                     : GetBokfData().BuildBinFolderPath(kRateFile);
    if (path.IsEmpty() || !m_fetchRates) {
        Warn(IDS_PROC_IMPORT_FAILED);
        return;
    }
    // The fetch tells the user itself why it failed.
    if (!m_fetchRates(path))
        return;
    m_handler.LoadConstants();
    // The imported figures are so far only in the closing's bin folder; the flag makes OK write
    // them to the rate folder too. Fill has to follow LoadConstants, as it copies what the handler
    // holds at that moment.
    m_gridData.m_modified = true;
    m_gridData.Fill();
    if (m_grid.m_hWnd) {
        m_grid.Refresh();
        m_grid.Invalidate();
    }
    PMessageBoxInfo(LoadResString(IDS_PROC_IMPORT_DONE), LoadResString(IDS_PROC_OK));
}

bool CProcDlg::Save()
{
    const CString path = GetPercentRatePath(kRateFile, true);
    if (path.IsEmpty() || !WriteFileAtomically(path, m_gridData.BuildFileText())) {
        Warn(IDS_PROC_CANNOT_SAVE);
        return false;
    }
    // Cleared only after a successful write. After a failure the flag stays set, so the next OK
    // tries again.
    m_gridData.m_modified = false;
    return true;
}

void CProcDlg::OnOK()
{
    // A value typed in a cell still open belongs to the table.
    if (m_grid.m_hWnd)
        m_grid.TransferCurrentCell();
    // Without a change nothing is written or reloaded. After a change the file has to be saved
    // before the shared table is read again, and the schedules come last because they compute with
    // that table.
    if (m_gridData.m_modified) {
        if (!Save())
            return;
        GetConstantTable().LoadConstants();
        if (m_refreshSchedules)
            m_refreshSchedules();
    }
    EndDialog(IDOK);
}

BOOL CProcDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_PROC_IMPORT) {
            Import();
            return TRUE;
        }
        if (id == IDC_PROC_OK || id == IDOK) {
            OnOK();
            return TRUE;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}
