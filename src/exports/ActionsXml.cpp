/*
 * Builds the two XML texts in memory and hands each to one shared write step. The general text
 * fills a plain CPXMLWriter through WriteList, which turns each post of a list into an element
 * with WriteActionXml. The schedule text walks the schedule tree instead and lets each schedule
 * append its own part to a CXmlExportWriter. Both texts open with the same declaration, and both
 * reach the disk through WriteFile, which reports status before it writes.
 */
#include "exports/ActionsXml.h"

#include "company/actions/ActionLists.h"
#include "company/actions/AtgardHanterare.h"
#include "company/actions/AtgardPost.h"
#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/XmlExportWriter.h"
#include "exports/TaxXml.h"
#include "system/XMLWriter.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrUtil.h"

#include <string_view>

namespace {

enum : unsigned {
    IDS_STATUS_FILES = 34156,
};

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
constexpr int kLastExportedType = 133;

// A date that is not valid, or has a year of 0 or less, gives an empty text; 5 March 2024 gives
// "2024-03-05".
CString DateText(const CPDate& date)
{
    if (!date.IsValid() || date.GetYear() <= 0)
        return CString();
    CString text;
    text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// The end tag is appended by hand from the same element argument as the start tag, so the two
// cannot differ. Null posts are skipped.
void WriteList(CPXMLWriter& writer, const char* element, const CStandardAtgardHanterare& list, const CString& note)
{
    writer.OpenTag(element);
    writer.EndStartTag();
    for (int i = 0; i < list.GetCount(); ++i)
        if (const CAtgardPost* post = list.GetPost(i))
            WriteActionXml(*post, writer);
    writer.WriteElement("Kommentar", note, false);
    writer.text += "</";
    writer.text += element;
    writer.text += ">\r\n";
}

bool WriteFile(const CString& path, const CString& text)
{
    if (CAbortDlg* dialog = GetCurrentAbortDlg())
        dialog->SetStatusText(kAbortStatusId, LoadResString(IDS_STATUS_FILES));
    else
        PumpAbortMessages();
    const CString bytes = WithC1CharRefs(text);
    // The length is passed along, so the write does not depend on a terminating zero.
    return WriteFileAtomically(path, std::string_view(bytes.GetString(), static_cast<size_t>(bytes.GetLength())));
}

} // namespace

void WriteActionXml(const CAtgardPost& post, CPXMLWriter& writer)
{
    writer.OpenTag("Atgard");
    writer.EndStartTag();
    writer.WriteElement("Kontroll", CString(post.Kontroll), false);
    // Only the value 1 gives "Ja"; any other value gives "Nej".
    writer.WriteElement("Klar", post.Klar.GetValue() == 1 ? "Ja" : "Nej", false);
    writer.WriteElement("Datum", DateText(post.Datum), false);
    writer.WriteElement("Sign", CString(post.Signatur), false);
    writer.WriteElement("Hanvisning", CString(post.Hanvisning), false);
    writer.WriteElement("Anmarkning", CString(post.Kommentar), false);
    writer.WriteElement("HanvisningFgAr", CString(post.HanvisningFgAr), false);
    writer.WriteElement("AnmarkningFgAr", CString(post.KommentarFgAr), false);
    writer.text += "</Atgard>\r\n";
}

CString BuildGeneralActionsXml()
{
    const CBokfData& data = GetBokfData();
    CPXMLWriter writer;
    writer.AppendRaw(kDeclaration);
    writer.AppendRaw("<Atgarder>");
    WriteList(writer, "GenerellaAtgarder", GetGeneralActions(), data.m_ClosingNote1);
    WriteList(writer, "AtgarderArsredovisning", GetAnnualReportActions(), data.m_ClosingNote2);
    writer.AppendRaw("</Atgarder>");
    return writer.text;
}

CString BuildScheduleActionsXml()
{
    CXmlExportWriter writer;
    writer.AppendRaw(kDeclaration);
    writer.AppendRaw("<Bilagor>");
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        // Types 1 to 133 pass, so 0 and 134 are both left out.
        if (!node || node->m_category != NODECAT_SCHEDULE || node->m_scheduleType < 1 ||
            node->m_scheduleType > kLastExportedType)
            continue;
        // A null object or one of another class fails the cast and adds nothing to the text.
        if (auto* schedule = dynamic_cast<CBlkData2*>(node->GetScheduleObject()))
            schedule->ExportXml(writer);
    }
    writer.AppendRaw("</Bilagor>");
    return writer.text;
}

bool WriteGeneralActionsXmlFileTo(const CString& folder)
{
    return WriteFile(folder + "ARD_Atgarder.xml", BuildGeneralActionsXml());
}

bool WriteScheduleActionsXmlFileTo(const CString& folder)
{
    return WriteFile(folder + "ARD_ATG.xml", BuildScheduleActionsXml());
}
