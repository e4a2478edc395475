/*
 * Exports the closing's action lists to an XML file and imports them again. Both commands fetch
 * the store service, ask for a file and leave the lists themselves to the stores; the code here
 * adds the root element with its attributes, the dialogs and the messages. Without a registered
 * service both commands end without a word.
 */
#include "mainwindow/ActionListFile.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "platform/gui/SystemInfo.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/ImportExportStrings.h"
#include "mainwindow/SieExport.h"
#include "platform/os/FileSystem.h"
#include "system/CompanyFile.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <string_view>

namespace {

// Null when no store service is registered; both commands check for it before anything else.
CActionStores* Stores() { return GetStartupRegistry().GetService<CActionStores>(); }

CString ActionFolder()
{
    CString folder = GetCommonFilesFolder();
    AddBackslash(folder);
    return folder;
}

CString Filter() { return StrFormat(LoadResString(IDS_IE_MAL_FILTER), "*.mal", "*.mal"); }

} // namespace

// The attributes have to come between OpenTag and EndStartTag, and the lists after it as children
// of the root. The lists are written in the order in which CActionStores::ReadAll reads them.
CString BuildActionListText(CActionStores& stores)
{
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl("?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?");
    CString company;
    // The company name stays empty when there is no program session.
    if (CProgramSession* app = GetProgramSession())
        company = app->m_activeData.companyName;
    writer.OpenTag("Åtgärder");
    writer.WriteAttr("savedBy", "Tovra Ardeno");
    writer.WriteAttr("savedOn", CPDate::CPDateToday().FormatDate(2, '-'));
    writer.WriteAttr("companyName", company);
    writer.WriteAttr("organizationalNumber", GetBokfData().GetOrgNumberText());
    writer.WriteAttr("version", "133");
    writer.EndStartTag();
    stores.WriteGeneral(writer);
    stores.WriteSchedule(writer);
    stores.WriteAnnualReport(writer);
    writer.CloseElement("Åtgärder");
    return writer.text;
}

CString GetActionListDefaultPath()
{
    return ActionFolder() + StrFormat(LoadResString(IDS_IE_ACTION_FILE_NAME), GetCompanyNameForFileName(GetBokfData().m_CompanyName));
}

void OnExportActions()
{
    CActionStores* stores = Stores();
    if (!stores)
        return;
    // The text is built before the dialog opens, so a cancelled export merely throws it away.
    const CString text = BuildActionListText(*stores);
    const CString proposed = GetActionListDefaultPath();
    // The proposed path is split again: the dialog gets the bare file name here and the folder as
    // its last argument.
    CPFileDialog dialog(FALSE, "*.mal", GetFileNameOfPath(proposed), kOverwritePrompt | kHideReadOnly, Filter(),
                        AfxGetMainWnd(), ActionFolder());
    dialog.SetTitle(LoadResString(IDS_IE_EXPORT_ACTIONS_TITLE));
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // Written beside the target and renamed into place: a failure leaves the old file whole.
    if (!WriteFileAtomically(path, std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())))) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_IE_CANNOT_CREATE), path), "OK", 1, -1);
        return;
    }
    PMessageBoxInfo(LoadResString(IDS_IE_EXPORT_ACTIONS_DONE), "OK");
}

void OnImportActions()
{
    CActionStores* stores = Stores();
    if (!stores)
        return;
    // The lists belong to the closing: a locked closing is unlocked first, with the question
    // every change of a locked closing asks.
    CBokfData& closing = GetBokfData();
    // An unlocked closing skips the question. If the user declines it, the import ends before a
    // file is chosen.
    if (closing.IsLocked(false) && !closing.ConfirmStartModify(false))
        return;
    CPFileDialog dialog(TRUE, "*.mal", "*.mal", kOverwritePrompt | kHideReadOnly, Filter(), AfxGetMainWnd(),
                        ActionFolder());
    dialog.SetTitle(LoadResString(IDS_IE_IMPORT_ACTIONS_TITLE));
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CPXMLReader reader;
    // Stops at the first step that fails, so a file that can't be opened and one with a bad list
    // both end in the same warning.
    const bool ok = reader.Init() && reader.LoadFile(path) && stores->ReadAll(reader);
    // Imported lists are kept by the next save as any other change.
    if (ok)
        closing.SetModified(true);
    // The views are told after a failed import as well: ReadAll goes list by list, and a store may
    // have taken in the first before a later one failed.
    GetImportExportHost().NotifyAllViews();
    if (!ok)
        PMessageBoxWarning(StrFormat(LoadResString(IDS_IE_NOT_ACTION_FILE), path), "OK", 1, -1);
}
