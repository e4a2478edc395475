/*
 * Writes the six files of the audit set into one folder. The attachment, balance sheet and income
 * files are made first, because the transfer file's opening records state whether each succeeded.
 * The report, the schedules and the vouchers are then recorded as pages: the page data goes
 * straight to the container file, while the records collect in memory. WriteSchedules temporarily
 * changes the filter in the shared schedule tree context. A failure in the container or the
 * transfer file removes the whole set.
 */
#include "exports/AuditFileSet.h"

#include "print/MetaHandleStorage.h"

#include "data/BokfData.h"
#include "data/SaldoFromRadID.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/os/FileSystem.h"
#include "system/Path.h"
#include "print/PrintData.h"
#include "print/VerifikationsLista.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/RepVisitorPrint.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/OleAttachments.h"
#include "exports/ExportFolders.h"
#include "exports/TransferFile.h"
#include "system/BinaryFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace {

enum : unsigned {
    IDS_AUDIT_DESCRIPTION = 34154,
    IDS_AUDIT_REPORT_SECTION = 34155,
    IDS_AUDIT_STATUS_FILES = 34156,
    IDS_AUDIT_OLE_FAILED = 34157,
    IDS_AUDIT_BR_FAILED = 34158,
    IDS_AUDIT_RR_FAILED = 34159,
    IDS_AUDIT_RRFUNK_FAILED = 34160,
    IDS_AUDIT_STATUS_REPORT = 34161,
    IDS_AUDIT_STATUS_SCHEDULES = 34162,
};

constexpr int kOleScheduleType = 70;
constexpr int kLastExportedType = 133;

// Without a progress dialog the text is dropped, but waiting messages are still handled.
void Status(unsigned id)
{
    if (CAbortDlg* dialog = GetCurrentAbortDlg())
        dialog->SetStatusText(kAbortStatusId, LoadResString(id));
    else
        PumpAbortMessages();
}

void Warn(const CString& text)
{
    if (!IsSilentMode())
        WarningBox(text);
}

// An existing target is replaced. A failure here does not stop the export; it warns, and the
// result becomes the flag in the file's record.
bool CopySideFile(const CString& from, const CString& to, unsigned failureId)
{
    if (CopyFile(from, to, false))
        return true;
    Warn(LoadResString(failureId));
    return false;
}

// The flag becomes part of the keyword text: "BRFIL" with a failed copy gives "BRFIL 0".
CString Flagged(const char* keyword, bool ok)
{
    CString text = keyword;
    text += ok ? " 1" : " 0";
    return text;
}

// Pads to three digits: 5 gives "005" and 133 stays "133".
CString TypeText(int type)
{
    CString text;
    text.Format("%03d", type);
    return text;
}

// The node's line: its level below the top, its kind, "number title" and, for attachments, the
// node id and, for main schedules, their row numbers.
void WriteScheduleLine(CSieFile& transfer, const CBilageNodeInfo& node, CBlkData* schedule)
{
    // Only a CBlkData2 carries a number and a title of its own. For any other schedule the number
    // is empty, so the text is a space followed by the schedule's name.
    auto* detailed = dynamic_cast<CBlkData2*>(schedule);
    const CString number = detailed ? CString(detailed->m_scheduleNumber) : CString();
    const CString title = number + " " + (detailed ? CString(detailed->m_title) : schedule->GetName());
    CString level;
    level.Format("%d", node.m_level - 1);
    if (node.m_scheduleType == kOleScheduleType) {
        CString id;
        id.Format("%u", static_cast<unsigned>(node.m_nodeId));
        WriteIndentedRecord(transfer, 1, "BILAGA", {level, "OLE", title, id});
        return;
    }
    const CString rows = node.m_scheduleType == kMainScheduleType ? MainScheduleRowNumbers(schedule) : CString();
    // The fourth field is left out, not written empty, when there are no row numbers.
    if (rows.IsEmpty())
        WriteIndentedRecord(transfer, 1, "BILAGA", {level, TypeText(node.m_scheduleType), title});
    else
        WriteIndentedRecord(transfer, 1, "BILAGA", {level, TypeText(node.m_scheduleType), title, rows});
}

void WriteSchedules(CSieFile& transfer, CPageContainer& container, CDC* reference)
{
    CScheduleTreeContext& context = GetScheduleTreeContext();
    // The filter belongs to the context shared with the schedule list, so it is kept here and put
    // back after the loop. The loop skips nodes with continue only; an early return would leave
    // the list with the wrong filter.
    const int filter = context.filter;
    // The tree's own visibility test as for the full tree, whatever the list shows now.
    context.filter = SCHEDULE_FILTER_ALL;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        PumpAbortMessages();
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_scheduleType < 1 || node->m_scheduleType > kLastExportedType || !node->IsShownIn(tree))
            continue;
        CBlkData* schedule = node->GetScheduleObject();
        if (!schedule)
            continue;
        WriteScheduleLine(transfer, *node, schedule);
        if (node->m_scheduleType == kMainScheduleType) {
            // The header is given the schedule and must outlive the WriteEmfPages call, which
            // takes its address. Only the main schedules get one here; the others are recorded
            // alone.
            CHeader header(nullptr, nullptr, nullptr, false, false, schedule, 0, 0);
            WriteEmfPages(container, transfer, {&header, schedule}, reference);
        } else {
            WriteEmfPages(container, transfer, {schedule}, reference);
        }
    }
    context.filter = filter;
}

void DeleteFiles(const CString& folder, const CAuditFileNames& names)
{
    for (const CString& name : names.All())
        DeleteFile(folder + name);
}

} // namespace

// The suffix goes before the extension: "_2" gives "Ard2Srn_2.xse" and "Ard2SrnOLE_2.bin".
CAuditFileNames::CAuditFileNames(const CString& suffix)
    : transfer("Ard2Srn" + suffix + ".xse"),
      container("Ard2Srn" + suffix + ".bin"),
      attachments("Ard2SrnOLE" + suffix + ".bin"),
      balanceSheet("Ard2SrnBr" + suffix + ".bin"),
      income("Ard2SrnRr" + suffix + ".bin"),
      incomeByFunction("Ard2SrnRrFunk" + suffix + ".bin")
{
}

// Both cleanups delete by this list, so a file added to the set must be added here too or it stays
// behind.
std::vector<CString> CAuditFileNames::All() const
{
    return {transfer, container, attachments, balanceSheet, income, incomeByFunction};
}

// The heading's own record comes first and its pages follow. A print visitor limited to this one
// heading through m_singleRub supplies them, with the header in front.
void CRepVisitorEMF2File::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    WriteIndentedRecord(m_transfer, 1, "RUB1", {heading->GetDocumentId(), heading->GetName()});
    CRepVisitorPrint document;
    document.m_singleRub = heading;
    CHeader header(nullptr, nullptr, nullptr, false, false, &document, 0, 0);
    WriteEmfPages(m_container, m_transfer, {&header, &document}, m_reference);
}

// Gives the account numbers as one comma-separated text, in page and row order; rows without a
// value and rows holding 0 are skipped, so 1510, 0 and 1930 give "1510,1930". A schedule of
// another class gives an empty text.
CString MainScheduleRowNumbers(CBlkData* schedule)
{
    auto* main = dynamic_cast<CBlk000*>(schedule);
    CString list;
    if (!main)
        return list;
    // The last page is left out: with three pages, only pages 0 and 1 are read.
    for (int p = 0; p + 1 < main->GetPageCount(); ++p) {
        auto* page = dynamic_cast<CBlk000Variabler*>(main->GetPage(p));
        if (!page)
            continue;
        for (int row = 0; row < kMainLinesPerPage; ++row) {
            const CBlkLongE& number = page->account[row];
            if (number.GetState() != INT_STATE_VALUE || number.GetValue() == 0)
                continue;
            CString text;
            text.Format("%ld", static_cast<long>(number.GetValue()));
            if (!list.IsEmpty())
                list += ",";
            list += text;
        }
    }
    return list;
}

// False means that the container or the transfer file could not be made or completed. A missing
// side file only sets its flag to 0, and the result can still be true.
bool WriteAuditFileSetTo(const CString& folder, CDC* reference)
{
    const CBokfData& data = GetBokfData();
    const CAuditFileNames names(GetExportNameSuffix());
    Status(IDS_AUDIT_STATUS_FILES);

    COLEHandler& ole = GetOleHandler();
    // A document must exist before it can be asked for changes, and the save has to come before
    // the store is looked up and copied below.
    if (!ole.GetDocument())
        ole.NewDocument();
    if (ole.IsModified())
        ole.Save();
    // The attachments of a closing the Windows program wrote lie in its document; the ones this
    // program keeps lie in its own store, which the save above brought up to date.
    CString oleSource = data.BuildBinFolderPath("BlkOLE.bin");
    if (!FileExists(oleSource) && FileExists(data.BuildBinFolderPath("BlkFiles.bin")))
        oleSource = data.BuildBinFolderPath("BlkFiles.bin");
    bool oleCopied = false;
    if (FileExists(oleSource)) {
        oleCopied = CopyFile(oleSource, folder + names.attachments, false);
    } else {
        // A closing that never had an attachment keeps no store on disk (the save above writes
        // none for an empty document), so its attachments are exported as the document holds
        // them: an empty store, not a failed copy.
        const COLEExDoc* document = ole.GetDocument();
        const std::string store = SerializeAttachmentStore(document ? document->m_items : std::vector<COLEExCntrItem>());
        oleCopied = WriteFileAtomically(folder + names.attachments, store);
    }
    if (!oleCopied)
        Warn(StrFormatRes(IDS_AUDIT_OLE_FAILED, oleSource, folder + names.attachments));
    const bool brCopied = CopySideFile(data.BuildBinFolderPath("Br.bin"), folder + names.balanceSheet, IDS_AUDIT_BR_FAILED);
    const bool rrCopied = CopySideFile(data.BuildBinFolderPath("Rr.bin"), folder + names.income, IDS_AUDIT_RR_FAILED);
    const bool funkWritten = WriteRRFunkFile(folder + names.incomeByFunction);
    if (!funkWritten)
        Warn(LoadResString(IDS_AUDIT_RRFUNK_FAILED));

    FILE* containerFile = OpenFileStream(folder + names.container, "wb");
    // The transfer file's records, a line for every page, are put together in memory and
    // written at the end with one write instead of one a line.
    CFile transferFile;
    // The test stops at a missing container, so the transfer file is not opened then. If it is the
    // transfer file that fails, the container is closed before the set is deleted.
    if (!containerFile ||
        !transferFile.Open(folder + names.transfer,
                           CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary)) {
        if (containerFile)
            fclose(containerFile);
        DeleteFiles(folder, names);
        return false;
    }
    CSieFile transfer(true);
    transfer.OpenWriteBytes();

    // The recorded pages go to the container file as they are made.
    CPageContainer container(containerFile);
    WriteTransferHeader(transfer, "QRD2SRN", LoadResString(IDS_AUDIT_DESCRIPTION));
    WriteIndentedRecord(transfer, 0, "EMFFIL", {names.container});
    WriteIndentedRecord(transfer, 0, Flagged("OLEFIL", oleCopied), {names.attachments});
    WriteIndentedRecord(transfer, 0, Flagged("BRFIL", brCopied), {names.balanceSheet});
    WriteIndentedRecord(transfer, 0, Flagged("RRFIL", rrCopied), {names.income});
    WriteIndentedRecord(transfer, 0, Flagged("RRFUNKFIL", funkWritten), {names.incomeByFunction});

    Status(IDS_AUDIT_STATUS_REPORT);
    WriteIndentedRecord(transfer, 0, "SEKTION", {LoadResString(IDS_AUDIT_REPORT_SECTION)});
    // With no report control the section is still opened and closed, just without headings.
    if (CReportCtrl* report = GetReportCtrl()) {
        CRepVisitorEMF2File visitor(transfer, container, reference);
        visitor.VisitCtrl(report);
    }
    WriteIndentedRecord(transfer, 0, "SLUT", {"SEKTION"});

    WriteIndentedRecord(transfer, 0, "SEKTION", {"BILAGOR"});
    Status(IDS_AUDIT_STATUS_SCHEDULES);
    WriteSchedules(transfer, container, reference);
    WriteIndentedRecord(transfer, 0, "SLUT", {"SEKTION"});

    WriteIndentedRecord(transfer, 0, "SEKTION", {"BOKFORDER"});
    {
        CVerifikationsLista vouchers;
        // The header takes the address of the voucher list, so the list is declared first and
        // destroyed last.
        CHeader header(nullptr, nullptr, nullptr, false, false, &vouchers, 0, 0);
        WriteEmfPages(container, transfer, {&header, &vouchers}, reference);
    }
    WriteIndentedRecord(transfer, 0, "SLUT", {"SEKTION"});
    bool written = WriteIndentedRecord(transfer, 0, "SLUT", {});
    // The call stands before "&& written" here and in the steps below, so each one runs even after
    // an earlier failure. Both files are thus closed by the time the set may be deleted.
    written = WriteSieBytes(transferFile, transfer.TakeWrittenBytes()) && written;
    transfer.Close();
    written = transferFile.Close() && written;

    // This word must follow the last recorded page and come before the flush.
    container.Put32(0xFFFFFFFFu);
    written = container.Flush() && written;
    // Buffered bytes may reach the disk only at the close, so a failure there counts as a failed
    // write.
    written = fclose(containerFile) == 0 && written;
    if (!written) {
        DeleteFiles(folder, names);
        return false;
    }
    return true;
}
