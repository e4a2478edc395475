/*
 * Offers the export functions to other layers through the start-up registry, so that those layers
 * need only the service interfaces and command numbers. The two adapter classes hold no state and
 * forward to the global functions of the same names.
 */
#include "exports/ExportServices.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/ClosingExports.h"
#include "platform/gui/CmdUI.h"
#include "report/NoteLinksXml.h"
#include "report/RepTabell.h"
#include "reporteditor/ArKopplaRefPreview.h"
#include "exports/AuditExport.h"
#include "exports/OtherProgramsExport.h"

namespace {

class CProgramClosingExports : public CClosingExports
{
public:
    bool ExportAuditTransferFile(const CString& path, bool interactive) override
    {
        // The leading :: is needed: without it the name would find this member, which would call
        // itself without end.
        return ::ExportAuditTransferFile(path, interactive);
    }
    bool ExportToOtherPrograms(const CString& path) override { return ::ExportToOtherPrograms(path); }
    bool OnExportToOtherPrograms(const CString& path) override { return ::OnExportToOtherPrograms(path); }
};

class CNoteLinkExport : public CKopplaRefExportService
{
public:
    CString WriteNoteLinksXml(const CRepTabell* replaced, const CRepTabell& replacement, bool rowLevel) override
    {
        // The listing computes the shown values of the table it lists; the editor's copy stays.
        CRepTabell copy(replacement);
        return ::WriteNoteLinksXml(replaced, &copy, rowLevel);
    }
};

void EnableWhenOpen(CCmdUI* ui)
{
    // The commands are enabled only while a closing is open.
    ui->Enable(GetBokfData().m_IsOpen != 0);
}

} // namespace

void RegisterClosingExports()
{
    // Static, because the registry is handed plain addresses that must stay valid after this
    // function returns.
    static CProgramClosingExports exports;
    static CNoteLinkExport noteLinks;
    CStartupRegistry& registry = GetStartupRegistry();
    registry.ReplaceService<CClosingExports>(&exports);
    registry.ReplaceService<CKopplaRefExportService>(&noteLinks);
    // The empty path means that no target was chosen beforehand.
    registry.ReplaceCommand(33044, [] { ::ExportAuditTransferFile(CString(), true); }, EnableWhenOpen);
    registry.ReplaceCommand(33067, [] { ::OnExportToOtherPrograms(CString()); }, EnableWhenOpen);
    registry.ReplaceCommand(33090, [] { ::OnExportToOtherPrograms(CString()); }, EnableWhenOpen);
}
