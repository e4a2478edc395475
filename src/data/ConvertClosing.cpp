/*
 * Decides whether a closing in an older format is opened here, and mends its voucher series once
 * it is read. ConfirmConversion looks up the format version in a table, asks the host for the
 * matching older program and runs one of two question loops, depending on whether that program was
 * found. The decision also uses fields of the global closing data and the global file state, so
 * these must be filled before the call. A loop gives CLOSINGREAD_OK only when the user agreed to
 * go on here and, where an older program exists, the checks before converting passed.
 */
#include "data/ConvertClosing.h"

#include "data/BokfData.h"
#include "data/ClosingSection.h"
#include "data/DataHost.h"
#include "data/OpenClosing.h"
#include "data/TransHanterare.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

// The ranges are inclusive and follow each other without gap or overlap from 4 to 119, so a
// version matches one row at most: 90 falls in 89 to 98, "version 2008". A new row must keep this,
// as the search stops at the first match.
const COlderProgramVersion kOlderVersions[] = {
    {4, 37, "en tidigare version", "ExePathOld", nullptr},
    {38, 46, "version 2001", "ExePath2001", "Ardeno2001.exe"},
    {47, 53, "version 2002", "ExePath2002", "Ardeno2002.exe"},
    {54, 57, "version 2003", "ExePath2003", "Ardeno2003.exe"},
    {58, 61, "version 2004", "ExePath2004", "Ardeno2004.exe"},
    {62, 69, "version 2005", "ExePath2005", "Ardeno2005.exe"},
    {70, 73, "version 2006", "ExePath2006", "Ardeno2006.exe"},
    {74, 88, "version 2007", "ExePath2007", "Ardeno2007.exe"},
    {89, 98, "version 2008", "ExePath2008", "Ardeno2008.exe"},
    {99, 102, "version 2009", "ExePath2009", "Ardeno2009.exe"},
    {103, 106, "version 2010", "ExePath2010", "Ardeno2010.exe"},
    {107, 116, "version 2011", "ExePath2011", "Ardeno2011.exe"},
    {117, 119, "version 2012", "ExePath2012", "Ardeno2012.exe"},
};

// The resource text itself is the format, so it may hold no placeholder but one for a string.
CString Formatted(unsigned id, const char* argument)
{
    CString text;
    text.Format(LoadResString(id).GetString(), argument);
    return text;
}

void WarnOk(const CString& text)
{
    PMessageBoxWarning(text, "OK", 1, -1);
}

// The steps the user is given before an older program is started (versions up to 37).
// True when the user goes on.
bool ConfirmStartOfOldest(int version, const COlderProgramVersion& row)
{
    // Versions up to 32 get the not-installed text and the extra conversion steps; 33 to 37 get
    // the other opening text and the common steps only.
    CString text = version >= 33 ? Formatted(IDS_OPEN_OLD_WILL_START, row.versionText)
                                 : LoadResString(IDS_OPEN_OLD_NOT_INSTALLED);
    text += LoadResString(IDS_OPEN_OLD_STEPS);
    if (version <= 32)
        text += LoadResString(IDS_OPEN_OLD_STEPS_CONVERSION);
    for (;;) {
        int answer = PMessageBoxQuestion(text, LoadResString(IDS_OPEN_CONTINUE_CANCEL_HELP), 1, 2);
        // Answer 3 shows the help and asks again; of the rest only 1 goes on, and any other counts
        // as cancel.
        if (answer == 3) {
            GetOpenClosingHost().ShowHelpTopic(HELP_START_OLD_VERSION);
            continue;
        }
        return answer == 1;
    }
}

// "Gammal version": the older program cannot be started from here. The closing is left for
// that program; no command line is ever built from the closing's own data.
int OpenInOlderProgram(int version, const COlderProgramVersion& row, const CString& program)
{
    // Each way out reports the closing as not opened. Cancelling the steps merely skips the
    // warning that follows.
    if (version <= 37 && !ConfirmStartOfOldest(version, row))
        return CLOSINGREAD_NOT_OPENED;
    WarnOk(Formatted(IDS_OPEN_CANNOT_START, program));
    return CLOSINGREAD_NOT_OPENED;
}

// Again leads back to the old-or-convert question, where the older program can still be chosen;
// Refuse ends the opening.
enum class ConvertCheck { Go, Again, Refuse };

// What has to hold before "Konvertera" converts.
ConvertCheck CheckBeforeConvert(const ClosingReadParams& params)
{
    CDataHost& data = GetDataHost();
    COpenClosingHost& host = GetOpenClosingHost();
    if (GetClosingFileState().electronicReportInOldFile) {
        WarnOk(LoadResString(IDS_OPEN_ELECTRONIC_NEEDS_OLD));
        return ConvertCheck::Again;
    }
    bool companyEdition = data.IsCompanyEdition();
    // An unattended run passes even with company form 0; the write access below is still required
    // of it.
    if (!companyEdition && host.GetCompanyForm() == 0 && !data.IsUnattended()) {
        WarnOk(Formatted(IDS_OPEN_COMPANY_FORM_MISSING, LoadResString(IDS_OPEN_LAUNCHER_NAME)));
        return ConvertCheck::Refuse;
    }
    if (companyEdition && !params.companyFolder.IsEmpty()) {
        CString form = host.ReadCompanyFileForm(params.companyFolder);
        form.Trim();
        // The trimmed form counts as missing when empty or "0", so " 0 " also leads to the
        // question. If the user declines it, the choice between old and convert comes back.
        if ((form.IsEmpty() || form == "0") &&
            !host.AskCompanyForm(params.closingName, host.ReadCompanyFileName(params.companyFolder),
                                  params.companyFolder))
            return ConvertCheck::Again;
    }
    if (!companyEdition && !data.HasWriteAccess()) {
        WarnOk(LoadResString(IDS_OPEN_READ_ONLY));
        return ConvertCheck::Refuse;
    }
    return ConvertCheck::Go;
}

// The old-or-convert question while an older program is known. 0 convert, 1 not opened.
int AskOldOrConvert(const ClosingReadParams& params, int version, const COlderProgramVersion& row,
                    const CString& program)
{
    const CBokfData& d = GetBokfData();
    COpenClosingHost& host = GetOpenClosingHost();
    for (;;) {
        enum { Old, Convert, Cancel, Help } choice;
        // Without the convert button the answers shift: 2 is cancel here but convert in the other
        // question, and help is 3 here but 4 there. The choice value evens this out for the switch
        // below.
        if (d.m_ElectronicReport.GetValue() != 0) {
            int answer = PMessageBoxQuestion(Formatted(IDS_OPEN_K2_ELECTRONIC_OLD_ONLY, row.versionText),
                                             LoadResString(IDS_OPEN_OLD_CANCEL_HELP), 1, 2);
            choice = answer == 1 ? Old : answer == 3 ? Help : Cancel;
        } else {
            int answer = PMessageBoxQuestion(Formatted(IDS_OPEN_OLD_OR_CONVERT, row.versionText),
                                             LoadResString(IDS_OPEN_OLD_CONVERT_CANCEL_HELP), 1, 3);
            choice = answer == 1 ? Old : answer == 2 ? Convert : answer == 4 ? Help : Cancel;
        }
        switch (choice) {
        case Help:
            host.ShowHelpTopic(HELP_OLD_OR_CONVERT);
            // Inside the switch, continue still belongs to the surrounding loop, so the question
            // is put again.
            continue;
        case Cancel:
            return CLOSINGREAD_NOT_OPENED;
        case Old:
            return OpenInOlderProgram(version, row, program);
        case Convert:
            switch (CheckBeforeConvert(params)) {
            case ConvertCheck::Go: return CLOSINGREAD_OK;
            case ConvertCheck::Again: continue;
            case ConvertCheck::Refuse: return CLOSINGREAD_NOT_OPENED;
            }
        }
    }
}

// No older program: the closing can only be opened (and so converted) here.
int AskOpenAnyway(const COlderProgramVersion& row)
{
    for (;;) {
        int answer = PMessageBoxQuestion(Formatted(IDS_OPEN_NO_OLD_PROGRAM, row.versionText),
                                         LoadResString(IDS_OPEN_ANYWAY_CANCEL_HELP), 1, 2);
        if (answer == 3) {
            GetOpenClosingHost().ShowHelpTopic(HELP_OPEN_ANYWAY);
            continue;
        }
        return answer == 1 ? CLOSINGREAD_OK : CLOSINGREAD_NOT_OPENED;
    }
}

} // namespace

// The row lies in the static table, so the pointer stays valid and is not to be freed. Null means
// that no row covers the version.
const COlderProgramVersion* FindOlderProgramVersion(int formatVersion)
{
    for (const COlderProgramVersion& row : kOlderVersions)
        if (formatVersion >= row.firstVersion && formatVersion <= row.lastVersion)
            return &row;
    return nullptr;
}

int ConfirmConversion(const ClosingReadParams& params, int version)
{
    if (version >= kClosingFormatVersion || !(params.interactive || params.exportMode))
        return CLOSINGREAD_OK;
    // A version below the current one but outside the table, such as 125, goes on without any
    // question, in export mode too.
    const COlderProgramVersion* row = FindOlderProgramVersion(version);
    if (!row)
        return CLOSINGREAD_OK;
    CString program = GetOpenClosingHost().FindOlderProgram(*row);
    // Export refuses each version that has a row, whether or not the older program was found.
    if (params.exportMode) {
        WarnOk(Formatted(IDS_OPEN_EXPORT_NEEDS_CONVERSION, row->versionText));
        return CLOSINGREAD_NOT_OPENED;
    }
    // An empty program path means that there is nothing to hand the closing over to, so only
    // opening it here or cancelling is offered.
    int result = program.IsEmpty() ? AskOpenAnyway(*row) : AskOldOrConvert(params, version, *row, program);
    if (result != CLOSINGREAD_OK)
        return result;
    // Reached only after the user chose to go on here. A locked closing needs this second consent,
    // and any answer but 1 leaves it unopened.
    if (GetBokfData().m_ClosingLocked.GetValue() != 0) {
        int answer = PMessageBoxQuestion(LoadResString(IDS_OPEN_LOCKED_IN_OLD), LoadResString(IDS_OPEN_OPEN_CANCEL), 2, 2);
        if (answer != 1)
            return CLOSINGREAD_NOT_OPENED;
    }
    return CLOSINGREAD_OK;
}

void RepairVoucherSeries(int version, bool interactive)
{
    CBokfData& d = GetBokfData();
    CTransHanterare& store = GetClosingTransStore();
    // At most one of the three branches runs. The first two change a series text and therefore
    // renumber the transactions; the last keeps both texts and only assigns series, for files
    // below version 129.
    if (d.m_BookedSeries.IsEmpty() || d.m_UnbookedSeries.IsEmpty()) {
        if (d.m_BookedSeries.IsEmpty())
            d.m_BookedSeries = "A";
        if (d.m_UnbookedSeries.IsEmpty())
            d.m_UnbookedSeries = "BE";
        store.Renumber();
    } else if (d.m_BookedSeries.CompareNoCase(d.m_UnbookedSeries) == 0) {
        // Only the message depends on interactive, the change does not. With "A" and "a" the
        // unbooked series becomes "BE"; with "be" and "BE" it becomes "BEJ", so it differs from
        // the booked one either way.
        if (interactive)
            PMessageBoxInfo(LoadResString(IDS_OPEN_SERIES_EQUAL), "OK", 1, -1);
        // Compared without case, so that "be" and "BE" are not left equal either.
        d.m_UnbookedSeries = d.m_UnbookedSeries.CompareNoCase("BE") == 0 ? "BEJ" : "BE";
        store.Renumber();
    } else if (version < 129) {
        store.AssignSeries();
    }
}

namespace
{
ConversionMessageViewer g_conversionMessageViewer = nullptr;
}  // namespace

// The previous viewer is handed back so that a caller can put it in place again later.
ConversionMessageViewer SetConversionMessageViewer(ConversionMessageViewer viewer)
{
    ConversionMessageViewer previous = g_conversionMessageViewer;
    g_conversionMessageViewer = viewer;
    return previous;
}

void ShowConversionMessages(const std::vector<CString>& messages)
{
    if (messages.empty() || !g_conversionMessageViewer || GetDataHost().IsUnattended())
        return;
    g_conversionMessageViewer(messages);
}
