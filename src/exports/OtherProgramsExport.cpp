/*
 * Runs the export to other programs as a chain of work files. The tax transfer file comes first,
 * then the group file set, and WriteXmlExport makes the delivered document while both still lie in
 * the export work folder; after that they are deleted, whatever the outcome.
 * OnExportToOtherPrograms wraps this run with the saving and the questions a menu command needs.
 * The success of the XML export alone decides whether the closing is stamped.
 */
#include "exports/OtherProgramsExport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/SaldoFromRadID.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/SieExport.h"
#include "platform/os/FileSystem.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"
#include "exports/TransferFile.h"
#include "exports/XmlExport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

enum : unsigned {
    IDS_STATUS_FILES = 34156,
    IDS_GROUP_DESCRIPTION = 34610,
    IDS_GROUP_BR_FAILED = 34611,
    IDS_GROUP_RR_FAILED = 34612,
    IDS_GROUP_RRFUNK_FAILED = 34613,
    IDS_OTHER_STATUS = 34614,
    IDS_OTHER_DONE = 34615,
};

const char* const kGroupFiles[] = {"Ard2Lmr.xse", "Ard2LmrBr.bin", "Ard2LmrRr.bin", "Ard2LmrRrFunk.bin"};

void Warn(unsigned id)
{
    if (!IsSilentMode())
        WarningBoxId(id);
}

// Flagged("BRFIL", false) gives "BRFIL 0".
CString Flagged(const char* keyword, bool ok)
{
    CString text = keyword;
    text += ok ? " 1" : " 0";
    return text;
}

CString TodayText()
{
    const CPDate today = CPDate::CPDateToday();
    CString text;
    text.Format("%04d-%02d-%02d", today.GetYear(), today.GetMonth(), today.GetDay());
    return text;
}

} // namespace

void WriteGroupTransferFilesTo(const CString& folder)
{
    if (CAbortDlg* dialog = GetCurrentAbortDlg())
        dialog->SetStatusText(kAbortStatusId, LoadResString(IDS_STATUS_FILES));
    PumpAbortMessages();
    const CBokfData& data = GetBokfData();
    // The three side files are made before the index, because their results become its flags. The
    // last argument, false, lets the copy replace a file left from an earlier run.
    const bool br = CopyFile(data.BuildBinFolderPath("Br.bin"), folder + "Ard2LmrBr.bin", false);
    if (!br)
        Warn(IDS_GROUP_BR_FAILED);
    const bool rr = CopyFile(data.BuildBinFolderPath("Rr.bin"), folder + "Ard2LmrRr.bin", false);
    if (!rr)
        Warn(IDS_GROUP_RR_FAILED);
    const bool funk = WriteRRFunkFile(folder + "Ard2LmrRrFunk.bin");
    if (!funk)
        Warn(IDS_GROUP_RRFUNK_FAILED);
    CSieFile transfer(true);
    if (!transfer.OpenWrite(folder + "Ard2Lmr.xse"))
        return;
    WriteTransferHeader(transfer, "QRD2LMR", LoadResString(IDS_GROUP_DESCRIPTION));
    WriteIndentedRecord(transfer, 0, Flagged("BRFIL", br), {"Ard2LmrBr.bin"});
    WriteIndentedRecord(transfer, 0, Flagged("RRFIL", rr), {"Ard2LmrRr.bin"});
    WriteIndentedRecord(transfer, 0, Flagged("RRFUNKFIL", funk), {"Ard2LmrRrFunk.bin"});
    WriteIndentedRecord(transfer, 0, "SLUT", {});
    transfer.Close();
}

void DeleteGroupWorkFiles()
{
    const CString folder = GetExportWorkFolder();
    std::vector<FindData> found;
    // The pattern takes in both the ".xse" transfer file and the ".se" file that is written beside
    // it under the same base name.
    if (FindFiles(folder + GetTaxTransferBaseName() + ".*", found))
        for (const FindData& entry : found)
            if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFile(folder + entry.name);
    for (const char* name : kGroupFiles)
        DeleteFile(folder + name);
}

bool ExportToOtherPrograms(const CString& path)
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return false;
    bool written = false;
    CExportProgressDlg dialog;
    if (dialog.PrepareExportPrinter()) {
        dialog.SetStatusText(kAbortStatusId, LoadResString(IDS_OTHER_STATUS));
        PumpAbortMessages();
        if (dialog.WriteTaxTransferFile(true, nullptr, true)) {
            PumpAbortMessages();
            dialog.WriteGroupTransferFiles();
            PumpAbortMessages();
            // The printer reference and the progress dialog are ended before the XML export, which
            // therefore runs without either.
            DeleteExportPrinter();
            dialog.Finish();
            written = WriteXmlExport(path, false);
        }
        // A tax transfer file whose SIE file failed is left begun: it goes with the rest.
        DeleteGroupWorkFiles();
    }
    // Covers the paths where the printer preparation or the tax file failed. After a full run it
    // is a repeat without effect.
    DeleteExportPrinter();
    if (dialog.IsWindow())
        dialog.Finish();
    // The stamp tells of an export that was delivered.
    if (written) {
        data.m_StatusStamps[STAMP_EXPORT_DATE] = TodayText();
        data.m_StatusStamps[STAMP_EXPORT_USER] = GetDataHost().GetUserSignature();
        // The stamps are set after the export, so the closing counts as changed again although
        // OnExportToOtherPrograms saved it beforehand.
        data.SetModified(true);
    }
    return written;
}

bool OnExportToOtherPrograms(const CString& path)
{
    CImportExportHost& host = GetImportExportHost();
    host.CloseOtherWindows();
    // Saving comes before the export, and the open state is tested after it; a refused save ends
    // the run with nothing written.
    if (!host.SaveIfModified() || !GetBokfData().m_IsOpen)
        return false;
    if (!ConfirmUnbalancedTransactions())
        return false;
    const bool written = ExportToOtherPrograms(path);
    if (written && !IsSilentMode())
        InfoBoxId(IDS_OTHER_DONE);
    return written;
}
