#include "data/ClosingFile.h"

#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/ClosingSection.h"
#include "data/DamagedFile.h"
#include "data/DataHost.h"
#include "data/DataStrings.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "platform/os/FileSystem.h"
#include "platform/os/WinError.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "system/WriteFile.h"
#include "values/StrUtil.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool g_saveRunning = false;
bool g_writeRunning = false;
std::function<bool(const std::string&, const std::string&)> g_renameForTesting;

void Warn(unsigned id)
{
    PMessageBoxWarning(LoadResString(id), "OK", 1, -1);
}

// ---- header helpers -----------------------------------------------------------------------

void WriteFlag(CPCacheFile& file, bool flag)
{
    file.WriteInt(flag ? 1 : 0);
}

// A stored flag is 0 or 1; any other value marks the file as damaged.
bool ReadFlag(CPCacheFile& file)
{
    return file.ReadFlag();
}

void WriteIntValue(CPCacheFile& file, int value)
{
    file.WriteInt(static_cast<uint32_t>(value));
}

int ReadIntValue(CPCacheFile& file)
{
    return static_cast<int>(file.ReadInt());
}

void ReadCInt(CPCacheFile& file, CInt& value)
{
    value.SetValue(ReadIntValue(file));
}

void ReadCIntFlag(CPCacheFile& file, CInt& value)
{
    value.SetValue(ReadFlag(file) ? 1 : 0);
}

// A 0-or-1 value of the company-kind block: anything else reads as 0.
void ReadZeroOne(CPCacheFile& file, CInt& value)
{
    uint32_t v = file.ReadInt();
    value.SetValue(v == 1 ? 1 : 0);
}

// The same date one year earlier (29 February becomes 28 February).
CPDate OneYearEarlier(const CPDate& date)
{
    if (!date.IsValid())
        return CPDate();
    return CPDate::FromPartsClamped(date.GetYear() - 1, date.GetMonth(), date.GetDay());
}

// ---- the function-classified income statement ---------------------------------------------

void WriteRRFunk(CPCacheFile& file, const CRRFunkFigures& figures)
{
    for (int i = 0; i < CRRFunkFigures::kRows; ++i) {
        file.WriteNum2(figures[i].current);
        file.WriteNum2(figures[i].previous);
    }
    for (int i = 0; i < CRRFunkFigures::kRows; ++i)
        file.WriteString(figures[i].text);
}

void ReadRRFunk(CPCacheFile& file, int version, CRRFunkFigures& figures)
{
    CDataHost& host = GetDataHost();
    if (version < 6) {
        host.ResetRRFunkFigures(figures);
        return;
    }
    if (version >= 100) {
        for (int i = 0; i < CRRFunkFigures::kRows; ++i) {
            figures[i].current = file.ReadNum2();
            figures[i].previous = file.ReadNum2();
        }
        for (int i = 0; i < CRRFunkFigures::kRows; ++i)
            figures[i].text = file.ReadString();
    } else {
        // Five rows only, as amount texts. Up to version 30 they were written with the
        // separators of the machine's number settings, so they are read back with those.
        host.ResetRRFunkFigures(figures);
        const char decimal = version <= 30 ? GetDecimalSeparator() : '.';
        const char group = version <= 30 ? GetThousandsSeparator() : NUMCHAR_NONE;
        for (int row : {1, 3, 4, 5, 6}) {
            figures[row].current.ParseStoredText(file.ReadString(), decimal, group);
            figures[row].previous.ParseStoredText(file.ReadString(), decimal, group);
        }
        if (version >= 38) {
            // 20 texts for rows 0-10, 14-18 and 21; the 12th, 18th and 19th are dropped.
            static const int kRowOfText[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 14, 15, 16, 17, 18, -1, -1, 21};
            for (int row : kRowOfText) {
                CString text = file.ReadString();
                if (row >= 0)
                    figures[row].text = text;
            }
        } else {
            host.RebuildRRFunkTexts(figures);
        }
    }
    if (version < 133)
        host.RebuildRRFunkTexts(figures);
}

// The board contacts that files 111 to 113 hold in the header: read and dropped (the company
// data keeps them elsewhere now).
void SkipBoardContacts(CPCacheFile& file, int version)
{
    if (version < 112)
        return;
    uint32_t count = file.ReadInt();
    // Five texts and six integers at the least.
    if (!file.IsOk() || uint64_t{count} * 39 > file.GetRemaining()) {
        file.SetError();
        return;
    }
    for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
        for (int t = 0; t < 5; ++t)
            file.ReadString();
        int flags = version >= 113 ? 8 : 6;
        for (int k = 0; k < flags; ++k)
            file.ReadInt();
    }
}

// ---- writing ------------------------------------------------------------------------------

void WriteHeader(CPCacheFile& file, const CBokfData& d)
{
    file.WriteString("QAD");
    file.WriteInt(kClosingFormatVersion);
    file.SetVersion(kClosingFormatVersion);
    WriteFlag(file, GetDataHost().IsCompanyEdition());
    file.WriteString(d.m_CompanyName);
    WriteDateText(file, d.m_FiscalYearStart);
    WriteDateText(file, d.m_PeriodEnd);
    WriteDateText(file, d.m_PrevYearStart);
    WriteDateText(file, d.m_PrevPeriodEnd);
    WriteFlag(file, d.m_ElectronicReport.GetValue() != 0);
    WriteFlag(file, d.m_ReportFlagB.GetValue() != 0);
    file.WriteString(d.m_IncomeHeadingCurrent);
    file.WriteString(d.m_IncomeHeadingPrevious);
    WriteIntValue(file, d.m_Framework);
    WriteFlag(file, d.m_ReportFlagC.GetValue() != 0);
    WriteFlag(file, d.m_ReportFlagD.GetValue() != 0);
    WriteDateText(file, d.m_FiscalYearEnd);
    WriteDateText(file, d.m_PrevYearEnd);
    WriteIntValue(file, d.m_AmountUnit);
    WriteIntValue(file, d.m_TemplateLayout);
    WriteIntValue(file, d.m_ChartType);
    file.WriteString(d.m_SieImportSources);
    file.WriteString(d.m_BookedSeries);
    WriteIntValue(file, d.m_BookedSeriesStart.GetValue());
    WriteIntValue(file, d.m_LegacySeriesStart.GetValue());
    file.WriteString(d.m_UnbookedSeries);
    WriteIntValue(file, d.m_UnbookedSeriesStart.GetValue());
    for (const CInt& option : d.m_CompanyOption)
        WriteIntValue(file, option.GetValue());
    // TemplateRowRef1, 2, 3, 4, 6, 5: the order the references were added in.
    for (int ref : {0, 1, 2, 3, 5, 4})
        WriteIntValue(file, d.m_TemplateRowRef[static_cast<size_t>(ref)]);
    WriteIntValue(file, d.m_LayoutOption1);
    WriteIntValue(file, d.m_LayoutOption2);
    WriteIntValue(file, d.m_BalanceSheetUnit);
    WriteIntValue(file, d.m_IncomeStatementUnit);
    WriteRRFunk(file, d.m_RRFunk);
    file.WriteString(d.m_ReferenceText);
    WriteFlag(file, d.m_ReferenceFlag != 0);
    file.WriteInt(1);
    WriteIntValue(file, d.m_LargeCompany.GetValue());
    WriteIntValue(file, d.m_GroupParent.GetValue());
    WriteIntValue(file, d.m_GroupSubsidiary.GetValue());
    WriteIntValue(file, d.m_ClosingKind);
    WriteIntValue(file, d.m_ClosingLocked.GetValue());
    WriteIntValue(file, d.m_ReportLocked.GetValue());
    file.WriteString(d.m_LegacyLockUser);
    file.WriteString(d.m_LegacyLockDate);
    file.WriteString(d.m_ClosingNote1);
    file.WriteString(d.m_ClosingNote2);
    file.WriteString(d.m_StandardHeadings[0].caption);
    file.WriteString(d.m_StandardHeadings[0].accountRanges);
    WriteFlag(file, d.m_ScheduleTreeFlag1 != 0);
    WriteFlag(file, d.m_ScheduleTreeFlag2 != 0);
    WriteFlag(file, d.m_ScheduleTreeFlag3 != 0);
    WriteDateText(file, d.m_MappingDate);
    WriteIntValue(file, d.m_IncomeStatementForm.GetValue());
    WriteIntValue(file, d.m_BookkeepingProduct.GetValue());
    WriteIntValue(file, d.m_ClosingOption2.GetValue());
    WriteIntValue(file, d.m_ClosingOption3);
    for (int i = STAMP_CLOSING_LOCKED_USER; i <= STAMP_SENT_DATE; ++i)
        file.WriteString(d.m_StatusStamps[static_cast<size_t>(i)]);
    file.WriteString(d.m_StatusStamps[STAMP_TEXT1]);
    file.WriteString(d.m_LinkedCompanyRef);
    file.WriteString(d.m_SharesText);
    for (int i = STAMP_EXTRA1_USER; i <= STAMP_EXTRA2_DATE; ++i)
        file.WriteString(d.m_StatusStamps[static_cast<size_t>(i)]);
    // The five newest recently opened schedules, oldest first.
    for (int i = 4; i >= 0; --i) {
        auto [type, instance] = d.GetIdPair(i);
        WriteIntValue(file, type);
        WriteIntValue(file, instance);
    }
}

// ---- reading ------------------------------------------------------------------------------

// Items 4 to 86. Returns 0, or -1 for an invalid file, or 1 when the file may not be opened
// in this version.
int ReadHeaderItems(CPCacheFile& file, int v, CBokfData& d)
{
    CDataHost& host = GetDataHost();
    CClosingFileState& state = GetClosingFileState();

    d.m_CompanyName = file.ReadString();
    if (v < 40) {
        CString name = file.ReadString();
        CString orgNo = file.ReadString();
        CString text = file.ReadString();
        host.SetLegacyCompanyTexts(name, orgNo, text);
    }
    ReadDateText(file, d.m_FiscalYearStart);
    ReadDateText(file, d.m_PeriodEnd);
    if (v >= 7) {
        ReadDateText(file, d.m_PrevYearStart);
        ReadDateText(file, d.m_PrevPeriodEnd);
    } else {
        d.m_PrevYearStart = OneYearEarlier(d.m_FiscalYearStart);
        d.m_PrevPeriodEnd = OneYearEarlier(d.m_PeriodEnd);
    }
    if (v >= 92)
        ReadCIntFlag(file, d.m_ElectronicReport);
    else
        d.m_ElectronicReport.SetValue(0);
    if (d.m_ElectronicReport.GetValue() != 0 && v >= 107 && v <= 110) {
        PMessageBoxWarning(LoadResString(IDS_ELECTRONIC_REPORT_OLD), "OK", 1, -1);
        return 1;
    }
    state.electronicReportInOldFile = d.m_ElectronicReport.GetValue() != 0 && v <= 106;
    if (v >= 94)
        ReadCIntFlag(file, d.m_ReportFlagB);
    else
        d.m_ReportFlagB.SetValue(0);
    if (v >= 54) {
        d.m_IncomeHeadingCurrent = file.ReadString();
        d.m_IncomeHeadingPrevious = file.ReadString();
    } else {
        d.m_IncomeHeadingCurrent.Empty();
        d.m_IncomeHeadingPrevious.Empty();
    }
    if (v >= 99) {
        d.m_Framework = ReadIntValue(file);
        // Before 130 the value 1 stood for K2.
        if (v < 130 && d.m_Framework == 1)
            d.m_Framework = FRAMEWORK_K2;
        ReadCIntFlag(file, d.m_ReportFlagC);
    } else {
        d.m_Framework = FRAMEWORK_NONE;
        d.m_ReportFlagC.SetValue(0);
    }
    if (v >= 132)
        ReadCIntFlag(file, d.m_ReportFlagD);
    else
        d.m_ReportFlagD.SetValue(0);
    if (v >= 20) {
        ReadDateText(file, d.m_FiscalYearEnd);
        ReadDateText(file, d.m_PrevYearEnd);
    } else {
        d.m_FiscalYearEnd = d.m_PeriodEnd;
        d.m_PrevYearEnd = d.m_PrevPeriodEnd;
    }
    uint32_t amountUnit = file.ReadInt();
    if (amountUnit > 2)
        return -1;
    d.m_AmountUnit = static_cast<int>(amountUnit);
    d.m_TemplateLayout = ReadIntValue(file);
    d.m_ChartType = ReadIntValue(file);
    d.m_SieImportSources = file.ReadString();
    if (d.m_SieImportSources.GetLength() > 0 && d.m_SieImportSources[0] == '(')
        d.m_SieImportSources.Empty();
    d.m_BookedSeries = file.ReadString();
    ReadCInt(file, d.m_BookedSeriesStart);
    if (v <= 3 && d.m_BookedSeriesStart.GetValue() < 1)
        d.m_BookedSeriesStart.SetValue(1);
    d.m_LegacySeriesStart.SetValue(1);
    if (v >= 59) {
        file.ReadInt(); // the legacy series start: the model keeps 1
        d.m_UnbookedSeries = file.ReadString();
        ReadCInt(file, d.m_UnbookedSeriesStart);
    } else {
        d.m_UnbookedSeries = "BE";
        d.m_UnbookedSeriesStart.SetValue(1);
    }
    ReadCInt(file, d.m_CompanyOption[0]);
    ReadCInt(file, d.m_CompanyOption[1]);
    if (v >= 115)
        ReadCInt(file, d.m_CompanyOption[2]);
    else
        d.m_CompanyOption[2].SetValue(0);
    ReadCInt(file, d.m_CompanyOption[3]);
    if (v >= 5)
        ReadCInt(file, d.m_CompanyOption[4]);
    else
        d.m_CompanyOption[4].SetValue(1);

    auto& ref = d.m_TemplateRowRef;
    ref[0] = ReadIntValue(file);
    ref[1] = v >= 50 ? ReadIntValue(file) : -1;
    ref[2] = v >= 8 ? ReadIntValue(file) : -1;
    if (v >= 35) {
        ref[3] = ReadIntValue(file);
        ref[5] = ReadIntValue(file);
        if (ref[5] == -1)
            ref[5] = ref[2];
    } else {
        ref[3] = ref[0];
        ref[5] = ref[2];
    }
    ref[4] = v >= 50 ? ReadIntValue(file) : -1;
    d.m_LayoutOption1 = ReadIntValue(file);
    d.m_LayoutOption2 = ReadIntValue(file);
    d.m_BalanceSheetUnit = v >= 49 ? ReadIntValue(file) : 0;
    d.m_IncomeStatementUnit = v >= 81 ? ReadIntValue(file) : 0;
    ReadRRFunk(file, v, d.m_RRFunk);
    if (v >= 56) {
        d.m_ReferenceText = file.ReadString();
        d.m_ReferenceFlag = ReadFlag(file) ? 1 : 0;
    } else {
        d.m_ReferenceText.Empty();
        d.m_ReferenceFlag = 0;
    }
    d.m_LegacyCompanyKind = 1;
    if (v >= 10) {
        if (v >= 11)
            file.ReadInt();
        ReadZeroOne(file, d.m_LargeCompany);
        ReadZeroOne(file, d.m_GroupParent);
        ReadZeroOne(file, d.m_GroupSubsidiary);
    } else {
        d.m_LargeCompany.SetValue(0);
        d.m_GroupParent.SetValue(0);
        d.m_GroupSubsidiary.SetValue(0);
    }
    d.m_ClosingKind = v >= 53 ? ReadIntValue(file) : 0;
    if (v >= 111 && v <= 113)
        SkipBoardContacts(file, v);
    if (v >= 19) {
        ReadCInt(file, d.m_ClosingLocked);
        ReadCInt(file, d.m_ReportLocked);
        d.m_LegacyLockUser = file.ReadString();
        d.m_LegacyLockDate = file.ReadString();
    } else {
        d.m_ClosingLocked.SetValue(0);
        d.m_ReportLocked.SetValue(0);
        d.m_LegacyLockUser.Empty();
        d.m_LegacyLockDate.Empty();
    }
    if (v >= 29)
        d.m_ClosingNote1 = file.ReadString();
    else
        d.m_ClosingNote1.Empty();
    if (v >= 109)
        d.m_ClosingNote2 = file.ReadString();
    else
        d.m_ClosingNote2.Empty();
    CStandardHeading gross = CBokfData::StandardHeading(0);
    if (v >= 42) {
        d.m_StandardHeadings[0].caption = file.ReadString();
        d.m_StandardHeadings[0].accountRanges = file.ReadString();
    } else {
        d.m_StandardHeadings[0].caption = gross.caption;
        d.m_StandardHeadings[0].accountRanges = gross.accountRanges;
    }
    d.m_ScheduleTreeFlag1 = v >= 65 && ReadFlag(file) ? 1 : 0;
    d.m_ScheduleTreeFlag2 = v >= 66 && ReadFlag(file) ? 1 : 0;
    d.m_ScheduleTreeFlag3 = v >= 71 && ReadFlag(file) ? 1 : 0;
    if (v >= 73)
        ReadDateText(file, d.m_MappingDate);
    else
        d.m_MappingDate = CPDate::CPDateToday();
    if (v >= 76) {
        ReadCInt(file, d.m_IncomeStatementForm);
    } else {
        d.m_IncomeStatementForm.SetValue(0);
        state.olderThan76 = true;
    }
    if (v >= 102)
        ReadCInt(file, d.m_BookkeepingProduct);
    else
        d.m_BookkeepingProduct.SetValue(host.IsSmallBusinessProgramRegistered() ? 0 : 1);
    if (v >= 119)
        ReadCInt(file, d.m_ClosingOption2);
    else
        d.m_ClosingOption2.SetValue(0);
    d.m_ClosingOption3 = v >= 84 ? ReadIntValue(file) : 0;

    for (CString& stamp : d.m_StatusStamps)
        stamp.Empty();
    if (v >= 86) {
        for (int i = STAMP_CLOSING_LOCKED_USER; i <= STAMP_SENT_DATE; ++i)
            d.m_StatusStamps[static_cast<size_t>(i)] = file.ReadString();
    } else {
        if (d.m_ClosingLocked.GetValue() != 0) {
            d.m_StatusStamps[STAMP_CLOSING_LOCKED_USER] = d.m_LegacyLockUser;
            d.m_StatusStamps[STAMP_CLOSING_LOCKED_DATE] = d.m_LegacyLockDate;
        }
        if (d.m_ReportLocked.GetValue() != 0) {
            d.m_StatusStamps[STAMP_REPORT_LOCKED_USER] = d.m_LegacyLockUser;
            d.m_StatusStamps[STAMP_REPORT_LOCKED_DATE] = d.m_LegacyLockDate;
        }
    }
    if (v >= 87)
        d.m_StatusStamps[STAMP_TEXT1] = file.ReadString();
    d.m_LinkedCompanyRef = v >= 88 ? file.ReadString() : CString();
    d.m_SharesText = v >= 91 ? file.ReadString() : CString("xx aktier");
    if (v >= 95) {
        d.m_StatusStamps[STAMP_EXTRA1_USER] = file.ReadString();
        d.m_StatusStamps[STAMP_EXTRA1_DATE] = file.ReadString();
    }
    if (v >= 96) {
        d.m_StatusStamps[STAMP_EXTRA2_USER] = file.ReadString();
        d.m_StatusStamps[STAMP_EXTRA2_DATE] = file.ReadString();
    }
    while (d.GetIdPairCount() > 0) {
        auto [type, instance] = d.GetIdPair(0);
        d.RemoveIdPair(type, instance);
    }
    if (v >= 78) {
        for (int i = 0; i < 5; ++i) {
            int type = ReadIntValue(file);
            int instance = ReadIntValue(file);
            if (type != -1 && instance != -1)
                d.AddIdPair(type, instance);
        }
    }
    return 0;
}

// ---- sections -----------------------------------------------------------------------------

enum class SectionRead { Read, Ended, Failed };

// The schedule tree's section begins with the tree list's mark (a stored text).
const char kTreeSectionMark[] = "QAT";

// Sections nobody reads are kept as bytes, but what the closing data knows of their layout is
// still checked, from the first kept section on: the action lists are its own records, and the
// schedule tree's section begins with its mark. A count zeroed or shifted in the sections before
// reads as an empty section there, and the bytes that follow it are no such section.
bool KeptSectionsFit(CPCacheFile& file, int version, ClosingSectionKind first)
{
    for (int k = first; k < SECTION_COUNT; ++k) {
        // A file saved while the stores of the later sections were not there ends here.
        if (file.GetRemaining() == 0)
            return true;
        switch (static_cast<ClosingSectionKind>(k)) {
        case SECTION_SCHEDULE_ACTIONS:
        case SECTION_STANDARD_ACTIONS:
        case SECTION_STANDARD_ACTIONS2: {
            CActionListSection posts(0);
            if (!posts.ReadSection(file, version) || !file.IsOk())
                return false;
            break;
        }
        case SECTION_TREE_NODES:
            return file.ReadString() == kTreeSectionMark && file.IsOk();
        default:
            return true;
        }
    }
    return true;
}

// Reads one section through its store. Without a store the rest of a current-format file is
// kept as bytes; an older file cannot be carried over that way and fails unless it ends here.
SectionRead ReadSection(CPCacheFile& file, int version, ClosingSectionKind kind)
{
    if (!file.IsOk())
        return SectionRead::Failed;
    static const char* const kSectionNames[SECTION_COUNT] = {
        "schedule actions", "standard actions", "standard actions 2", "tree nodes",
        "schedules",        "company data",     "check list",
    };
    file.SetSectionName(kSectionNames[kind]);
    // A file saved while the stores of the later sections were not there ends here.
    uint64_t rest = file.GetRemaining();
    if (rest == 0)
        return SectionRead::Ended;
    if (CClosingSection* section = GetClosingSection(kind))
        return section->ReadSection(file, version) && file.IsOk() ? SectionRead::Read : SectionRead::Failed;
    if (version != kClosingFormatVersion)
        return SectionRead::Failed;
    const uint64_t keptAt = file.GetPosition();
    if (!KeptSectionsFit(file, version, kind))
        return SectionRead::Failed;
    file.Seek(static_cast<int64_t>(keptAt), CFile::begin);
    CClosingFileState& state = GetClosingFileState();
    state.keptFirstKind = kind;
    state.keptBytes.resize(static_cast<size_t>(rest));
    if (!file.ReadBytes(state.keptBytes.data(), static_cast<unsigned>(rest)) || !file.IsOk())
        return SectionRead::Failed;
    return SectionRead::Ended;
}

} // namespace

int CurrentFormatVersion()
{
    return kClosingFormatVersion;
}

// The closing file of a large client runs to a hundred megabytes: it is read and written in
// blocks of this size rather than the cache file's default, a system call per 10 000 bytes.
static constexpr unsigned kClosingFileCache = 256 * 1024;
// The bytes of a save made durable at a time while the rest is written: a flush costs a
// journal commit, and larger steps leave more for the last flush.
static constexpr uint64_t kClosingFlushStep = 8 << 20;

namespace {
bool g_folderReadRunning = false;
CString g_sectionFailureText;
} // namespace

bool KeepSectionFailureText(const CString& text)
{
    if (!g_folderReadRunning)
        return false;
    if (g_sectionFailureText.IsEmpty())
        g_sectionFailureText = text;
    return true;
}

CString DamagedClosingFileText(unsigned readerTextId)
{
    // The first section's own text, when one gave it, says more than the reader's.
    CString text = LoadResString(readerTextId);
    if (!g_sectionFailureText.IsEmpty())
        text = g_sectionFailureText;
    g_sectionFailureText.Empty();
    // A closing file read from its folder is named with its closing and what the user can do.
    if (GetBokfData().GetClosingFolder().IsEmpty())
        return text;
    return DamagedDataFileText(text, GetBokfData().BuildBinFolderPath("BlkData.bin"));
}

void ReportClosingReadFailure(const ClosingReadParams& params, const CString& text)
{
    if (!params.silent)
        PMessageBoxWarning(text, "OK", 1, -1);
    else if (params.messageOut)
        *params.messageOut = text;
}

int ReadClosingHeader(ClosingReadParams& params)
{
    CPCacheFile& file = *params.file;
    CDataHost& host = GetDataHost();
    CBokfData& data = GetBokfData();
    host.CloseFloatingWindows();
    file.SetCacheSize(kClosingFileCache);
    file.EnableReadCache();
    file.SetSectionName("header");

    CString magic = file.ReadString();
    int version = ReadIntValue(file);
    if (!file.IsOk())
        version = -1;
    if (params.versionOut)
        *params.versionOut = version;
    SetCurrentReadLevel(version);
    if (params.probe) {
        SetCurrentReadLevel(-1);
        return CLOSINGREAD_OK;
    }
    auto invalid = [&]() {
        ReportClosingReadFailure(params, DamagedClosingFileText(IDS_BAD_DATA_FILE));
        if (params.messageShownOut)
            *params.messageShownOut = true;
        SetCurrentReadLevel(-1);
        return CLOSINGREAD_FAILED;
    };
    // The format has grown by one a program version since 4: a version far beyond this one was
    // never written by any program, it is a damaged header.
    constexpr int kHighestPlausibleVersion = 999;
    if (magic != "QAD" || version < 4 || version > kHighestPlausibleVersion || !file.IsOk())
        return invalid();
    if (version > kClosingFormatVersion && !params.acceptNewer) {
        ReportClosingReadFailure(params, LoadResString(IDS_NEWER_VERSION));
        SetCurrentReadLevel(-1);
        return CLOSINGREAD_NEWER;
    }
    file.SetVersion(version);
    data.m_CompanyEditionFlag = version >= 51 ? (ReadFlag(file) ? 1 : 0) : 0;
    if (params.headerOnly || version > kClosingFormatVersion) {
        // Known only by its first items: the closing is shown but must never be saved over.
        GetClosingFileState().saveForbidden = true;
        data.m_IsOpen = 1;
        SetCurrentReadLevel(-1);
        return CLOSINGREAD_OK;
    }
    int result = ReadHeaderItems(file, version, data);
    if (result == 1) {
        SetCurrentReadLevel(-1);
        return CLOSINGREAD_NOT_OPENED;
    }
    if (result < 0 || !file.IsOk())
        return invalid();
    return CLOSINGREAD_OK;
}

bool ReadClosingSections(CPCacheFile& file, int version)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // A file read from a closing folder has one message for all its damage (the open's).
    g_sectionFailureText.Empty();
    struct Running
    {
        bool before = g_folderReadRunning;
        Running() { g_folderReadRunning = !GetBokfData().GetClosingFolder().IsEmpty(); }
        ~Running() { g_folderReadRunning = before; }
    } running;
    auto sections = [&]() -> bool {
        file.SetSectionName("accounts");
        if (version >= 77 && !chart.ReadFromStream(file))
            return false;
        file.SetSectionName("closing transactions");
        if (version >= 79 && !GetClosingTransStore().Read(file))
            return false;
        file.SetSectionName("vouchers");
        if (version >= 121 && !GetVoucherStore().Read(file))
            return false;
        std::vector<ClosingSectionKind> order;
        if (version >= 83) {
            order.push_back(SECTION_SCHEDULE_ACTIONS);
            order.push_back(SECTION_STANDARD_ACTIONS);
        }
        if (version >= 109)
            order.push_back(SECTION_STANDARD_ACTIONS2);
        order.push_back(SECTION_TREE_NODES);
        order.push_back(SECTION_SCHEDULES);
        bool accountsAfterSchedules = version >= 26 && version <= 76;
        for (ClosingSectionKind kind : order) {
            SectionRead r = ReadSection(file, version, kind);
            if (r == SectionRead::Failed)
                return false;
            if (r == SectionRead::Ended)
                return true;
        }
        file.SetSectionName("accounts");
        if (accountsAfterSchedules && !chart.ReadFromStream(file))
            return false;
        order.clear();
        if (version >= 40)
            order.push_back(SECTION_COMPANY_DATA);
        if (version >= 84)
            order.push_back(SECTION_CHECK_LIST);
        for (ClosingSectionKind kind : order) {
            SectionRead r = ReadSection(file, version, kind);
            if (r == SectionRead::Failed)
                return false;
            if (r == SectionRead::Ended)
                return true;
        }
        // Nothing follows the check list in a current file.
        return version != kClosingFormatVersion || file.GetRemaining() == 0;
    };
    const bool ok = sections() && file.IsOk();
    file.SetSectionName("");
    return ok;
}

int ReadClosingFile(ClosingReadParams& params)
{
    bool shown = false;
    bool* callerShown = params.messageShownOut;
    params.messageShownOut = &shown;
    int result = ReadClosingHeader(params);
    params.messageShownOut = callerShown;

    CBokfData& data = GetBokfData();
    CPCacheFile& file = *params.file;
    bool headerOnly = params.probe || params.headerOnly || file.m_nVersion > kClosingFormatVersion;
    if (result == CLOSINGREAD_OK && !headerOnly) {
        bool ok = ReadClosingSections(file, file.m_nVersion);
        SetCurrentReadLevel(-1);
        if (ok) {
            data.m_IsOpen = 1;
            data.SetModified(false);
        } else {
            result = CLOSINGREAD_FAILED;
            ReportClosingReadFailure(params, DamagedClosingFileText(IDS_CANNOT_READ_DATA_FILE));
            shown = true;
        }
    }
    // Nothing half-read stays behind.
    if (result == CLOSINGREAD_FAILED || result == CLOSINGREAD_NOT_OPENED)
        data.Reset();
    if (callerShown)
        *callerShown = shown;
    return result;
}

int ProbeClosingFile(CPCacheFile& file, int* versionOut)
{
    ClosingReadParams params;
    params.file = &file;
    params.probe = true;
    params.silent = true;
    params.versionOut = versionOut;
    int result = ReadClosingHeader(params);
    file.DropReadBuffer();
    file.Seek(0, CFile::begin);
    return result;
}

bool WriteClosingFile(CPCacheFile& file)
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen || g_writeRunning)
        return false;
    g_writeRunning = true;
    file.SetCacheSize(kClosingFileCache);
    file.EnableWriteCache();
    WriteHeader(file, data);

    bool ok = GetKontoHanterare().WriteToStream(file) && GetClosingTransStore().Write(file) &&
              GetVoucherStore().Write(file);
    const CClosingFileState& state = GetClosingFileState();
    for (int k = 0; ok && k < SECTION_COUNT; ++k) {
        auto kind = static_cast<ClosingSectionKind>(k);
        if ((kind == SECTION_TREE_NODES || kind == SECTION_SCHEDULES) && !file.IsOk()) {
            ok = false;
            break;
        }
        if (state.keptFirstKind == kind) {
            ok = file.Write(state.keptBytes.data(), static_cast<unsigned>(state.keptBytes.size()));
            break;
        }
        CClosingSection* section = GetClosingSection(kind);
        // A section nobody holds ends the file: what follows could not be found again.
        if (!section)
            break;
        ok = section->WriteSection(file);
    }
    g_writeRunning = false;
    return ok && file.IsOk();
}

namespace {

bool RenameOver(const std::string& from, const std::string& to)
{
    if (g_renameForTesting)
        return g_renameForTesting(from, to);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void CloseApart(int fd)
{
    try {
        std::thread([fd] { close(fd); }).detach();
    } catch (const std::system_error&) {
        close(fd);
    }
}

// The system's code of a failed write of the file: the file's own cause first (a write that put
// no byte is a full disk), else what the system said last.
uint32_t WriteErrorOf(const CFile& file)
{
    switch (file.GetLastCause()) {
    case CFileException::diskFull: return ERROR_DISK_FULL;
    case CFileException::accessDenied: return ERROR_ACCESS_DENIED;
    default: return GetLastError();
    }
}

void RemoveFileQuietly(const CString& path)
{
    uint32_t attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFile(path);
}

// The save with the running mark already set.
bool SaveClosingFileLocked()
{
    CBokfData& data = GetBokfData();
    CDataHost& host = GetDataHost();
    if (GetClosingFileState().saveForbidden) {
        Warn(IDS_SAVE_NOT_COMPLETE);
        return false;
    }
    // A closing opened read-only is never written; the user was told why at the open.
    if (data.IsWriteProtected())
        return false;
    CString binFolder = data.BuildBinFolderPath("");
    uint32_t attributes = GetFileAttributes(binFolder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!CreateDirectory(binFolder)) {
            Warn(IDS_CANNOT_CREATE_BIN_FOLDER);
            return false;
        }
    }
    CString tempPath = data.BuildBinFolderPath("~BlkData.tmp");
    CString finalPath = data.BuildBinFolderPath("BlkData.bin");
    CPWriteFile file;
    if (!file.Open(tempPath, CFile::typeBinary | CFile::modeCreate | CFile::shareDenyWrite | CFile::modeReadWrite)) {
        ReportSaveFailure("filen BlkData.bin", WriteErrorOf(file), false);
        return false;
    }
    file.SetStartWriteBack(true);
    // The bytes go to the file from a thread of their own while the rest is produced, and are
    // made durable along the way, so that the flush before the rename waits only for the last
    // of them: a large closing then takes little more than its disk.
    file.SetCacheSize(kClosingFileCache);
    file.EnableWriteCache();
    file.SetWriteApart(true, kClosingFlushStep);
    bool written = WriteClosingFile(file);
    // The new file must be on the disk before it takes the old one's name: renamed while its
    // data is still in the cache, a power cut could leave neither closing readable.
    written = written && file.Flush();
    // The thread that writes apart sets the file's cause with each write: what it has is written
    // before the cause of a failure is asked for.
    if (!written)
        file.WaitForWritesApart();
    uint32_t error = written ? 0 : WriteErrorOf(file);
    const bool closed = file.Close();
    if (written && (!closed || !file.IsOk()))
        error = WriteErrorOf(file);
    written = closed && written && file.IsOk();
    if (!written) {
        // The part written would only take the room the user needs to save again.
        RemoveFileQuietly(tempPath);
        ReportSaveFailure("filen BlkData.bin", error, false);
        return false;
    }
    // The finished file replaces the old one in one step; the old file is never removed
    // first, so a save that stops anywhere leaves the previous closing readable.
    std::string nativeTemp;
    std::string nativeFinal;
    bool renamed = ToNativePath(tempPath, nativeTemp) && ToNativePath(finalPath, nativeFinal);
    // The old file held open over the rename: the system frees its blocks when the last link and
    // descriptor go, which for a large closing takes a good part of the save; the descriptor
    // is closed apart, so that the user does not wait for it.
    const int oldFile = renamed ? open(nativeFinal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
    errno = 0;
    renamed = renamed && RenameOver(nativeTemp, nativeFinal);
    const int renameErrno = errno;
    if (oldFile >= 0)
        CloseApart(oldFile);
    if (!renamed) {
        // The new file could not take the old one's name: the old closing file is as it was.
        RemoveFileQuietly(tempPath);
        ReportSaveFailure("filen BlkData.bin", renameErrno ? ErrorFromErrno(renameErrno) : ERROR_GEN_FAILURE, false);
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    if (!host.SaveStatementTemplates(binFolder)) {
        // The closing file is saved; the templates, and the attachments and the report that are
        // written after them, are on the disk as at the last save. The closing stays changed, so
        // that the next save writes them all.
        ReportTemplateSaveFailure(GetLastError());
        return false;
    }
    return host.SaveOleAttachments();
}

} // namespace

bool SaveClosingFile()
{
    if (g_saveRunning || !GetBokfData().m_IsOpen)
        return false;
    g_saveRunning = true;
    bool ok = SaveClosingFileLocked();
    g_saveRunning = false;
    return ok;
}

void SetClosingRenameForTesting(std::function<bool(const std::string& from, const std::string& to)> rename)
{
    g_renameForTesting = std::move(rename);
}

// ---- the schedule section's records -------------------------------------------------------

bool WriteScheduleRecord(CPCacheFile& file, int typeIndex, const std::function<bool(CPCacheFile&)>& writeData)
{
    if (typeIndex < 0 || typeIndex > kMaxScheduleTypeIndex)
        return false;
    file.WriteInt(kScheduleRecordMarker);
    file.WriteShort(1);
    file.WriteShort(static_cast<uint16_t>(typeIndex));
    file.WriteShort(1);
    uint64_t lengthAt = file.GetPosition();
    file.WriteInt(0);
    bool ok = writeData(file);
    uint64_t end = file.GetPosition();
    if (!ok || !file.IsOk() || end - lengthAt > UINT32_MAX)
        return false;
    // The length is known once the data is written.
    file.Seek(static_cast<int64_t>(lengthAt), CFile::begin);
    file.WriteInt(static_cast<uint32_t>(end - lengthAt));
    file.Seek(static_cast<int64_t>(end), CFile::begin);
    return file.IsOk();
}

void WriteScheduleSectionEnd(CPCacheFile& file)
{
    file.WriteInt(kScheduleRecordMarker);
    file.WriteShort(1);
    file.WriteShort(static_cast<uint16_t>(kScheduleSectionEnd));
}

bool ReadScheduleRecords(CPCacheFile& file, int level,
                         const std::function<bool(CPCacheFile&, const ScheduleRecordInfo&)>& readRecord)
{
    constexpr int16_t kEnd = -1;
    while (file.IsOk()) {
        ScheduleRecordInfo record;
        record.start = file.GetPosition();
        record.framed = level >= 13;
        if (!record.framed) {
            record.typeCode = static_cast<int16_t>(file.ReadShort());
            if (!file.IsOk())
                return false;
            if (record.typeCode == kEnd)
                return true;
            record.end = file.GetLength();
            if (!readRecord(file, record) || !file.IsOk())
                return false;
            continue;
        }
        if (file.ReadInt() != kScheduleRecordMarker || file.ReadShort() != 1 || !file.IsOk())
            return false;
        record.typeCode = static_cast<int16_t>(file.ReadShort());
        if (record.typeCode == kEnd)
            return file.IsOk();
        if (file.ReadShort() != 1)
            return false;
        uint64_t lengthAt = file.GetPosition();
        uint32_t length = file.ReadInt();
        if (!file.IsOk() || length < 4 || length - 4u > file.GetRemaining())
            return false;
        record.end = lengthAt + length;
        if (!readRecord(file, record) || !file.IsOk())
            return false;
        file.Seek(static_cast<int64_t>(record.end), CFile::begin);
    }
    return false;
}

bool ReadScheduleSection(CPCacheFile& file, const std::function<bool(CPCacheFile&, int, uint32_t)>& readData)
{
    return ReadScheduleRecords(file, kClosingFormatVersion, [&](CPCacheFile& f, const ScheduleRecordInfo& record) {
        if (record.typeCode < 0 || record.typeCode > kMaxScheduleTypeIndex)
            return false;
        const uint64_t dataAt = f.GetPosition();
        return readData(f, record.typeCode, static_cast<uint32_t>(record.end - dataAt)) && f.GetPosition() <= record.end;
    });
}
