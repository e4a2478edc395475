/*
 * Keeps the settings of one open closing and decides whether they may be changed. Two kinds of
 * protection work side by side: the stored lock flags, which the user can lift through
 * ConfirmStartModify, and write protection, which no question lifts. LockDataFolder takes the
 * closing folder for this program and can itself switch the closing to read-only; UnlockDataFolder
 * gives the folder back and is also run by the reset and the destructor. The folder must be set
 * before the lock is taken, since the lock file's path is built from it. The remaining functions
 * build paths and answer small rules from the chart type, the dates or a year.
 */
#include "data/BaseBokfData.h"

#include "data/DataHost.h"
#include "data/DataStrings.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CBaseBokfData::CBaseBokfData()
{
    // The release at the end of the reset finds no descriptor here, because the member
    // initialisers have already set m_LockFd to -1.
    ResetBaseFields();
}

CBaseBokfData::~CBaseBokfData()
{
    UnlockDataFolder();
}

// Leaves the folder, the closing's name, the mapping table and m_RemoveOwnLockFile as they are.
void CBaseBokfData::ResetBaseFields()
{
    m_IsOpen = 0;
    m_Modified = 0;
    m_ClosingWritable = 1;
    // Cleared here and not at unlock, so taking the lock again within one open does not repeat the
    // message.
    m_ReadOnlyReasonShown = false;
    m_CompanyName.Empty();
    m_FiscalYearStart = CPDate();
    m_PeriodEnd = CPDate();
    m_FiscalYearEnd = CPDate();
    m_PrevYearEnd = CPDate();
    m_PrevYearStart = CPDate();
    m_PrevPeriodEnd = CPDate();
    m_IncomeHeadingCurrent.Empty();
    m_IncomeHeadingPrevious.Empty();
    m_AmountUnit = 0;
    m_WorkingDates.fill(CPDate());
    for (CString& text : m_WorkingTexts)
        text.Empty();
    m_TemplateLayout = 0;
    m_ChartType = 0;
    m_SieImportSources.Empty();
    m_BookedSeries = "A";
    m_BookedSeriesStart.SetValue(1);
    m_LegacySeriesStart.SetValue(1);
    m_UnbookedSeries = "BE";
    m_UnbookedSeriesStart.SetValue(1);
    // The fifth option starts at 1, the other four at 0.
    for (int i = 0; i < 5; ++i)
        m_CompanyOption[static_cast<size_t>(i)].SetValue(i == 4 ? 1 : 0);
    m_WorkingInts = {0, 3, 0};
    m_TemplateRowRef.fill(-1);
    m_LayoutOption1 = 0;
    m_LayoutOption2 = 2;
    m_BalanceSheetUnit = 0;
    m_IncomeStatementUnit = 0;
    GetDataHost().ResetRRFunkFigures(m_RRFunk);
    m_LegacyCompanyKind = 1;
    m_LargeCompany.SetValue(0);
    m_LargeCompanyChosen = false;
    m_GroupParent.SetValue(0);
    m_GroupSubsidiary.SetValue(0);
    m_ClosingKind = CLOSINGKIND_NONE;
    m_ClosingNote1.Empty();
    m_ClosingNote2.Empty();
    m_ClosingLocked.SetValue(0);
    m_ReportLocked.SetValue(0);
    m_LegacyLockUser.Empty();
    m_LegacyLockDate.Empty();
    // Releasing the lock does not make a read-only closing writable again; that comes from
    // m_ClosingWritable being set to 1 above.
    UnlockDataFolder();
}

// ---- virtual operations -------------------------------------------------------------------

int CBaseBokfData::GetVariable(int, CString& name, CString& value, int)
{
    name.Empty();
    value.Empty();
    return 0;
}

CString CBaseBokfData::GetVariableValue(int index, int flag)
{
    CString name;
    CString value;
    // The call is virtual, so a derived class's variables are found; the base leaves both texts
    // empty, and its result is an empty string.
    GetVariable(index, name, value, flag);
    return value;
}

bool CBaseBokfData::NameEquals(const char* a, const char* b) const
{
    // A null pointer compares as an empty string, so null equals "". The comparison is
    // case-sensitive.
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

bool CBaseBokfData::SetVariableByName(const char* name, const char* value)
{
    int index = FindVariable(name);
    // An unknown name changes nothing. With the base FindVariable, which answers -1, this is the
    // way out for every name.
    if (index < 0)
        return false;
    SetVariable(index, value);
    return true;
}

static int DivisorOfUnit(int unit)
{
    if (unit == 1)
        return 1000;
    if (unit == 2)
        return 1000000;
    return 1;
}

int CBaseBokfData::BalanceSheetDivisor() const
{
    return DivisorOfUnit(m_BalanceSheetUnit);
}

int CBaseBokfData::IncomeStatementDivisor() const
{
    return DivisorOfUnit(m_IncomeStatementUnit);
}

// Touches the function-classified figures alone; the other fields go back through ResetBaseFields.
void CBaseBokfData::Reset()
{
    GetDataHost().ResetRRFunkFigures(m_RRFunk);
}

void CBaseBokfData::OnLockChanged()
{
    m_ClosingLocked.OnValueChanged();
    m_ReportLocked.OnValueChanged();
    GetDataHost().RefreshAllViews();
}

// ---- lock and write protection ------------------------------------------------------------

bool CBaseBokfData::IsWriteProtected() const
{
    // Either source is enough: the closing's own flag or the program's missing write access.
    return m_ClosingWritable == 0 || !GetDataHost().HasWriteAccess();
}

bool CBaseBokfData::IsLocked(bool forReport) const
{
    // Write protection counts as locked for both the closing and the report, whatever their flags
    // say.
    if (IsWriteProtected())
        return true;
    return forReport ? m_ReportLocked.GetValue() != 0 : m_ClosingLocked.GetValue() != 0;
}

CString CBaseBokfData::GetWriteStatusText() const
{
    if (IsWriteProtected())
        return LoadResString(IDS_WRITE_PROTECTED);
    if (m_ClosingLocked.GetValue() != 0 && m_ReportLocked.GetValue() != 0)
        return LoadResString(IDS_LOCKED_CLOSING_AND_REPORT);
    if (m_ClosingLocked.GetValue() != 0)
        return LoadResString(IDS_LOCKED_CLOSING);
    return CString();
}

// Asks about one lock only, the one forReport names: with both set, a report change asks about the
// report and leaves the closing's lock in place. Any answer but 1 returns false with the locks and
// the modified flag untouched.
bool CBaseBokfData::ConfirmStartModify(bool forReport)
{
    if (IsWriteProtected())
        return false;
    CString buttons = LoadResString(IDS_YES_NO_BUTTONS);
    if (forReport && m_ReportLocked.GetValue() != 0) {
        if (PMessageBoxQuestion(LoadResString(IDS_REPORT_LOCKED_QUESTION), buttons, 1, 2) != 1)
            return false;
        SetModified(true);
        m_ReportLocked.SetValue(0);
        m_ReportLocked.OnValueChanged();
        GetDataHost().RefreshAllViews();
        return true;
    }
    if (!forReport && m_ClosingLocked.GetValue() != 0) {
        if (PMessageBoxQuestion(LoadResString(IDS_CLOSING_LOCKED_QUESTION), buttons, 1, 2) != 1)
            return false;
        m_ClosingLocked.SetValue(0);
        // Opening the closing opens its report too, so the report's lock is not asked about
        // separately afterwards.
        m_ReportLocked.SetValue(0);
        m_ClosingLocked.OnValueChanged();
        m_ReportLocked.OnValueChanged();
        SetModified(true);
        GetDataHost().RefreshAllViews();
        return true;
    }
    SetModified(true);
    return true;
}

// ---- the folder lock ----------------------------------------------------------------------

static CString JoinPath(const CString& folder, const char* name)
{
    CString path = folder;
    // Avoids a doubled separator and accepts either kind: "a/b" and "a/b/" both give "a/b/name".
    // An empty folder gives the bare name, not a path from the root.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')
        path += '/';
    path += name;
    return path;
}

namespace {

std::function<int(const char* path, int flags)> g_lockOpenForTesting;

int OpenLockFile(const std::string& path, int flags)
{
    if (g_lockOpenForTesting)
        return g_lockOpenForTesting(path.c_str(), flags);
    return ::open(path.c_str(), flags, 0666);
}

// A lock file that cannot be made or opened for writing because nobody may write the folder.
bool IsReadOnlyFolderError(int error)
{
    // EACCES can also come from an existing lock file that may not be written itself; that closing
    // is then opened read-only as well.
    return error == EROFS || error == EACCES || error == EPERM;
}

} // namespace

void SetLockFileOpenForTesting(std::function<int(const char* path, int flags)> open)
{
    g_lockOpenForTesting = std::move(open);
}

bool CBaseBokfData::LockDataFolder()
{
    // Both members are needed: a read-only folder can count as held without any descriptor.
    if (m_LockFd >= 0 || m_LockedReadOnly)
        return true;
    std::string path;
    // Created when missing, its content kept; the exclusive lock is what keeps a second
    // program instance or user out while the closing is open.
    int fd = -1;
    bool made = false;
    bool readOnly = false;
    // Stands when the path cannot be converted and no open is tried, so the message below gives
    // the missing-folder reason.
    int error = ENOENT;
    const CString lockPath = JoinPath(m_ClosingFolder, "DnLock.dat");
    if (ToNativePath(lockPath, path)) {
        // O_EXCL makes the open succeed only if this call created the file, which is what made
        // records. An existing file fails with EEXIST and is opened normally next. O_CLOEXEC keeps
        // a started program from inheriting the descriptor and holding the lock on.
        fd = OpenLockFile(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC);
        made = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = OpenLockFile(path, O_RDWR | O_CREAT | O_CLOEXEC);
        error = fd < 0 ? errno : 0;
        if (fd < 0 && IsReadOnlyFolderError(error)) {
            // A folder nobody may write (a read-only disk, a share without write permission)
            // is read as it is. The lock file, when there is one, is still locked for reading,
            // so that a program that has the closing open elsewhere keeps it.
            readOnly = true;
            // May fail, for instance when there is no lock file; fd is then -1 and the folder is
            // read without a lock.
            fd = OpenLockFile(path, O_RDONLY | O_CLOEXEC);
        }
    }
    // LOCK_NB returns at once instead of waiting for the other holder.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int lockError = errno;
        ::close(fd);
        fd = -1;
        if (lockError == EWOULDBLOCK) {
            // Held by another program: only then is the closing "in use".
            if (!GetDataHost().IsUnattended())
                PMessageBoxWarning(LoadResString(IDS_FOLDER_IN_USE), "OK", 1, -1);
            return false;
        }
        // A file system without locks: the read-only folder is read unlocked.
        if (!readOnly)
            error = lockError;
    }
    // Reached when the open failed for another reason than write permission, or when a writable
    // folder's file system refused the lock. Unattended runs get false without a message.
    if (fd < 0 && !readOnly) {
        if (!GetDataHost().IsUnattended()) {
            CString text;
            const CString reason = error == ENOENT || error == ENOTDIR ? LoadResString(IDS_REASON_NO_FOLDER)
                                                                        : CString(std::strerror(error));
            text.Format(LoadResString(IDS_LOCK_FILE_FAILED).GetString(), lockPath.GetString(), reason.GetString());
            PMessageBoxWarning(text, "OK", 1, -1);
        }
        return false;
    }
    if (readOnly) {
        m_ClosingWritable = 0;
        m_LockedReadOnly = true;
        // Told once an open, however often the open takes the lock again.
        if (!m_ReadOnlyReasonShown && !GetDataHost().IsUnattended()) {
            CString folder = m_ClosingFolder;
            // Trailing separators are cut for the message, but one character stays: "/a/b//" shows
            // as "/a/b", and "/" remains "/".
            while (folder.GetLength() > 1 && (folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\'))
                folder = folder.Left(folder.GetLength() - 1);
            CString text;
            text.Format(LoadResString(IDS_READ_ONLY_FOLDER).GetString(), folder.GetString());
            PMessageBoxWarning(text, "OK", 1, -1);
        }
        // Set in an unattended run too, although nothing was shown.
        m_ReadOnlyReasonShown = true;
    }
    m_LockFd = fd;
    // Empty for a file that was there before, which UnlockDataFolder therefore never removes.
    m_LockPath = made ? path : std::string();
    m_FolderLocked = 1;
    return true;
}

// May be called with nothing held; it then only clears the state, including that of a read-only
// folder held without a descriptor.
void CBaseBokfData::UnlockDataFolder()
{
    if (m_LockFd >= 0) {
        // Removed while still held: whoever opens the name from now on makes a new file, and
        // nobody can hold the old one beside the next holder of the new.
        if (m_RemoveOwnLockFile && !m_LockPath.empty())
            ::unlink(m_LockPath.c_str());
        ::flock(m_LockFd, LOCK_UN);
        ::close(m_LockFd);
    }
    m_LockFd = -1;
    m_LockPath.clear();
    m_FolderLocked = 0;
    m_LockedReadOnly = false;
}

void CBaseBokfData::SetRemoveOwnLockFile(bool remove)
{
    // Forgetting the path when the setting is switched on makes a lock already held keep its file.
    if (remove && !m_RemoveOwnLockFile)
        m_LockPath.clear();
    m_RemoveOwnLockFile = remove;
}

CString CBaseBokfData::BuildBinFolderPath(const char* name) const
{
    CString bin = JoinPath(m_ClosingFolder, "bin");
    if (!name || !*name)
        return bin;
    return JoinPath(bin, name);
}

CString CBaseBokfData::MakeClosingFilePath(const char* name) const
{
    // A null name gives the folder with a trailing separator.
    return JoinPath(m_ClosingFolder, name ? name : "");
}

// ---- names and rules ----------------------------------------------------------------------

CString CBaseBokfData::GetChartTypeName() const
{
    // The name a SIE file's KPTYP gives the chart, and the mapping table's title shows.
    switch (m_ChartType) {
    case 1: return "BAS96";
    case 2: return "BAS2013";
    case 3: return "NE2007";
    default: return CString();
    }
}

CString CBaseBokfData::GetChartTypeNameAlt() const
{
    // Differs from GetChartTypeName for types 1 and 2; type 3 has the same name in both, and other
    // types give an empty text.
    switch (m_ChartType) {
    case 1: return "BAS95";
    case 2: return "EUBAS";
    case 3: return "NE2007";
    default: return CString();
    }
}

CLong CBaseBokfData::FiscalYearDays(const CPDate& start, const CPDate& end)
{
    CLong days;
    if (!start.IsValid() || !end.IsValid()) {
        days.SetValue(365);
        return days;
    }
    // The added day counts both ends: 1 January to 31 December is 364 days apart in a common year
    // and gives 365.
    days.SetValue(end.DaysBetween(start) + 1);
    return days;
}

CNum2 CBaseBokfData::CorporateTaxRate() const
{
    // The year the fiscal year starts in decides: one from July 2012 to June 2013 gets 26.3. An
    // unset start counts as year 0 and gets 28.0.
    int year = m_FiscalYearStart.IsValid() ? m_FiscalYearStart.GetYear() : 0;
    if (year >= 2013)
        return CNum2(22.0);
    if (year < 2009)
        return CNum2(28.0);
    return CNum2(26.3);
}

CNum0 CBaseBokfData::SmallAmountLimit(int year)
{
    // 2011 gives 20000, 2012 gives 30000.
    return CNum0(year < 2012 ? 20000.0 : 30000.0);
}

CNum2 CBaseBokfData::DefaultShareRate()
{
    return CNum2(0.4);
}

namespace {

ReportTypeChooser g_reportTypeChooser = nullptr;

} // namespace

ReportTypeChooser SetReportTypeChooser(ReportTypeChooser chooser)
{
    // Handing back the earlier chooser lets a caller put it back later; the chooser is shared by
    // all closings in the program.
    ReportTypeChooser previous = g_reportTypeChooser;
    g_reportTypeChooser = chooser;
    return previous;
}

bool CBaseBokfData::ChooseReportType()
{
    return g_reportTypeChooser ? g_reportTypeChooser(*this) : false;
}
