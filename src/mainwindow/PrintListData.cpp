/*
 * Saves the choices of the print list as XML text, reads such a file back, and readies the list
 * for a new round of printing. BuildXml and ReadXml share one table shape: a tag name beside a
 * pointer to the option it stands for, one element for each part under the root "Utskriftslista".
 * The tag names must match in both methods, since the reader finds values by path and leaves the
 * reset value where a path is missing. PreparePrintList works on the same object but fills what
 * the file does not carry: page range, copies, current schedule and the selection lists.
 */
#include "mainwindow/PrintListData.h"

#include "data/BokfData.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "report/RepNotMan.h"
#include "schedules/framework/BlkData2.h"
#include "system/Version.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// The declaration exactly as the file starts: 44 characters, no line break after it.
constexpr const char* kDeclaration = "?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?";

// Ties a tag name to the option it is written from or read into. The pointer owns nothing and is
// not const, because ReadXml stores through it; the option must live as long as the table is used.
struct Child
{
    const char* name;
    CDInt* option;
};

// Writes one part: its "Vald" flag first, then the options in the order given. With an empty list
// the element holds "Vald" alone, as for "Kontroll".
void WriteElement(CPXMLWriter& writer, const char* element, BYTE vald, std::initializer_list<Child> children)
{
    writer.OpenTag(element);
    writer.EndStartTag();
    writer.WriteIntElement("Vald", vald);
    for (const Child& child : children)
        writer.WriteIntElement(child.name, OptionValue(*child.option));
    writer.CloseElement(element);
}

// Looks up single values by absolute path, so the calls do not depend on each other or on the
// order of elements in the file. It keeps only a reference: the CPXMLReader must outlive it and
// have its file loaded.
class CListReader
{
public:
    explicit CListReader(CPXMLReader& reader) : m_reader(reader) {}

    // The node's text of the path "Utskriftslista/<element>/<child>"; false when missing.
    bool Text(const CString& element, const char* child, CString& text)
    {
        // The element comes as a CString so that the path can be joined with +; two plain
        // character pointers could not be added. Element "Konto" and child "Vald" give
        // "/Utskriftslista/Konto/Vald".
        if (!m_reader.SelectNode("/Utskriftslista/" + element + "/" + child))
            return false;
        text = m_reader.GetNodeText();
        text.Trim();
        return true;
    }
    // The target is written only when the node exists, so a missing one keeps the value it had.
    // Just the text "1" turns it on: " 1 " does too after the trimming, while "2" or "true" gives
    // 0. This overload serves the "Vald" bytes, the next one the options.
    void Flag(const CString& element, const char* child, BYTE& target)
    {
        CString text;
        if (Text(element, child, text))
            target = text == "1" ? 1 : 0;
    }
    void Flag(const CString& element, const char* child, CDInt& target)
    {
        CString text;
        if (Text(element, child, text))
            target.SetValue(text == "1" ? 1 : 0);
    }
    // Reads options with more than two values. Text that does not start with a number becomes 0,
    // as atoi gives 0 for it; the caller checks the range where that matters.
    void Number(const CString& element, const char* child, CDInt& target)
    {
        CString text;
        if (Text(element, child, text))
            target.SetValue(std::atoi(text));
    }

private:
    CPXMLReader& m_reader;
};

}  // namespace

// ReadXml starts from these values, so a part left out here would keep old choices when a file
// lacks its element. A new part has to be added here and in AnySelected, BuildXml and ReadXml.
void CPrintListData::Reset()
{
    m_konto.Reset();
    m_bokFor.Reset();
    m_huvudBok.Reset();
    m_rapport.Reset();
    m_rapportEng.Reset();
    m_bilage.Reset();
    m_arsRedovisning.Reset();
    m_arsRedovisningEng.Reset();
    m_atgarder.Reset();
    m_atgarderAR.Reset();
    m_kopplingsTabell.Reset();
    m_kontroll.Reset();
}

bool CPrintListData::AnySelected() const
{
    return m_konto.HasSomethingToPrint() || m_bokFor.HasSomethingToPrint() || m_huvudBok.HasSomethingToPrint() ||
           m_rapport.HasSomethingToPrint() || m_rapportEng.HasSomethingToPrint() || m_bilage.HasSomethingToPrint() ||
           m_arsRedovisning.HasSomethingToPrint() || m_arsRedovisningEng.HasSomethingToPrint() ||
           m_atgarder.HasSomethingToPrint() || m_atgarderAR.HasSomethingToPrint() ||
           m_kopplingsTabell.HasSomethingToPrint() || m_kontroll.HasSomethingToPrint();
}

CString CPrintListData::BuildXml() const
{
    // The option tables need pointers that are not const, though writing only reads through them.
    // Nothing in the list may be changed through self, since the method promises to be const.
    auto* self = const_cast<CPrintListData*>(this);
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl(kDeclaration);
    writer.OpenTag("Utskriftslista");
    writer.WriteAttrText("savedBy", "Tovra Ardeno");
    writer.WriteAttr("Version", GetOwnVersionString("FileVersion"));
    const LocalTime now = GetLocalTimeNow();
    CString date;
    // Padded with zeros to a fixed width: 7 March 2024 becomes "2024-03-07".
    date.Format("%04d-%02d-%02d", now.year, now.month, now.day);
    writer.WriteAttr("savedOn", date);
    writer.EndStartTag();

    WriteElement(writer, "Konto", m_konto.Vald,
                 {{"BaraAnvanda", &self->m_konto.BaraAnvanda}, {"PrintDebetKreditCol", &self->m_konto.PrintDebetKreditCol}});
    WriteElement(writer, "Transaktioner", m_bokFor.Vald,
                 {{"EnPerSida", &self->m_bokFor.EnPerSida}, {"Urval", &self->m_bokFor.Urval}});
    WriteElement(writer, "Huvudbok", m_huvudBok.Vald, {{"EndastBok", &self->m_huvudBok.EndastBok}});
    CRapportPrintInfoData& r = self->m_rapport;
    WriteElement(writer, "Rapport", r.Vald,
                 {{"BalansR", &r.BalansR}, {"ResultatR", &r.ResultatR}, {"MedKonton", &r.MedKonton},
                  {"FunkResultatR", &r.FunkResultatR}, {"ResultatAnalys", &r.ResultatAnalys},
                  {"RABudget", &r.RABudget}, {"BalansRMall", &r.BalansRMall}, {"ResultatRMall", &r.ResultatRMall},
                  {"MallEndastAnv", &r.MallEndastAnv}});
    CRapportEngPrintInfoData& e = self->m_rapportEng;
    WriteElement(writer, "RapportEng", e.Vald,
                 {{"BalansR", &e.BalansR}, {"ResultatR", &e.ResultatR}, {"MedKonton", &e.MedKonton},
                  {"FunkResultatR", &e.FunkResultatR}});
    // The current and the chosen schedules cannot be kept in a file: they are written as "all
    // used schedules".
    CBilagePrintInfoData& b = self->m_bilage;
    // A separate copy takes the adjusted value, so saving does not alter the choice in the list
    // itself. Values 0 and 1 are written as 2, while 2 and 3 go out unchanged.
    CDInt selection;
    selection.SetValue(OptionValue(b.BlkUrval) < 2 ? 2 : OptionValue(b.BlkUrval));
    WriteElement(writer, "Bilage", b.Vald,
                 {{"Bilagor", &b.Bilagor}, {"BilageForteckning", &b.BilageForteckning},
                  {"BilageForteckningMedUnder", &b.BilageForteckningMedUnder}, {"BilagorUtanAtg", &b.BilagorUtanAtg},
                  {"BilagorMedAtg", &b.BilagorMedAtg}, {"BilagorMedStatus", &b.BilagorMedStatus},
                  {"BlkUrval", &selection}, {"OLE", &b.OLE}, {"MedSignOchDatum", &b.MedSignOchDatum}});
    // Both language versions use the same element name, and only their order tells them apart:
    // ReadXml takes index 1 for this one and index 2 for the English one. Swapping these two lines
    // would swap the flags on loading.
    WriteElement(writer, "ArsRedovisning", m_arsRedovisning.Vald, {});
    WriteElement(writer, "ArsRedovisning", m_arsRedovisningEng.Vald, {});
    WriteElement(writer, "Atgarder", m_atgarder.Vald, {{"Urval", &self->m_atgarder.Urval}});
    WriteElement(writer, "AtgarderAR", m_atgarderAR.Vald, {{"Urval", &self->m_atgarderAR.Urval}});
    CKopplingsTabellPrintInfoData& k = self->m_kopplingsTabell;
    WriteElement(writer, "KopplingsTabell", k.Vald,
                 {{"Kopplingstabell", &k.Kopplingstabell}, {"KopplingstabellBasNummer", &k.KopplingstabellBasNummer},
                  {"SRURak", &k.SRURak}, {"SRUHuv", &k.SRUHuv}});
    WriteElement(writer, "Kontroll", m_kontroll.Vald, {});
    writer.CloseElement("Utskriftslista");
    return writer.text;
}

bool CPrintListData::WriteXml(const CString& path) const
{
    // The text is kept in a local variable because the view passed on only points into it and must
    // stay valid until the write is done.
    const CString text = BuildXml();
    return WriteFileAtomically(path, std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

// Both ways to fail come before the reset, so the caller keeps its old choices on false. Once past
// them the result is true, even if the file holds the root element alone; the parts then have
// their reset values.
bool CPrintListData::ReadXml(const CString& path)
{
    CPXMLReader reader;
    if (!reader.Init() || !reader.LoadFile(path))
        return false;
    // A file whose root is not a print list is not one of ours: nothing changes.
    if (!reader.SelectNode("/Utskriftslista"))
        return false;
    Reset();
    CListReader in(reader);
    in.Flag("Konto", "Vald", m_konto.Vald);
    in.Flag("Konto", "BaraAnvanda", m_konto.BaraAnvanda);
    in.Flag("Konto", "PrintDebetKreditCol", m_konto.PrintDebetKreditCol);

    in.Flag("Transaktioner", "Vald", m_bokFor.Vald);
    in.Flag("Transaktioner", "EnPerSida", m_bokFor.EnPerSida);
    in.Number("Transaktioner", "Urval", m_bokFor.Urval);
    // The file has no number ranges, so the loaded choice starts without any, as it does for the
    // general ledger below.
    m_bokFor.ClearRanges();

    in.Flag("Huvudbok", "Vald", m_huvudBok.Vald);
    in.Flag("Huvudbok", "EndastBok", m_huvudBok.EndastBok);
    m_huvudBok.ClearRanges();

    CRapportPrintInfoData& r = m_rapport;
    in.Flag("Rapport", "Vald", r.Vald);
    for (const Child& child : {Child{"BalansR", &r.BalansR}, Child{"ResultatR", &r.ResultatR},
                               Child{"MedKonton", &r.MedKonton}, Child{"FunkResultatR", &r.FunkResultatR},
                               Child{"ResultatAnalys", &r.ResultatAnalys}, Child{"RABudget", &r.RABudget},
                               Child{"BalansRMall", &r.BalansRMall}, Child{"ResultatRMall", &r.ResultatRMall},
                               Child{"MallEndastAnv", &r.MallEndastAnv}})
        in.Flag("Rapport", child.name, *child.option);

    CRapportEngPrintInfoData& e = m_rapportEng;
    in.Flag("RapportEng", "Vald", e.Vald);
    for (const Child& child : {Child{"BalansR", &e.BalansR}, Child{"ResultatR", &e.ResultatR},
                               Child{"MedKonton", &e.MedKonton}, Child{"FunkResultatR", &e.FunkResultatR}})
        in.Flag("RapportEng", child.name, *child.option);

    CBilagePrintInfoData& b = m_bilage;
    in.Flag("Bilage", "Vald", b.Vald);
    for (const Child& child :
         {Child{"Bilagor", &b.Bilagor}, Child{"BilageForteckning", &b.BilageForteckning},
          Child{"BilageForteckningMedUnder", &b.BilageForteckningMedUnder}, Child{"BilagorUtanAtg", &b.BilagorUtanAtg},
          Child{"BilagorMedAtg", &b.BilagorMedAtg}, Child{"BilagorMedStatus", &b.BilagorMedStatus},
          Child{"OLE", &b.OLE}, Child{"MedSignOchDatum", &b.MedSignOchDatum}})
        in.Flag("Bilage", child.name, *child.option);
    // Read apart from the loop above, because Flag would turn the values 2 and 3 into 0.
    in.Number("Bilage", "BlkUrval", b.BlkUrval);
    // Only the values the page offers are taken.
    if (OptionValue(b.BlkUrval) < 0 || OptionValue(b.BlkUrval) > 3)
        b.BlkUrval.SetValue(2);
    // The file does not say which schedules were chosen, so no earlier ticks may survive the load.
    // The list is attached by PreparePrintList and may be absent here.
    if (b.m_pBlkSel)
        for (CBlkSelEntry& entry : *b.m_pBlkSel)
            entry.selected = 0;

    in.Flag("ArsRedovisning[1]", "Vald", m_arsRedovisning.Vald);
    // Only the "Vald" flag is stored for the annual report, not which documents were marked, so
    // all of them are selected after a load.
    m_arsRedovisning.SelectAllDocuments();
    in.Flag("ArsRedovisning[2]", "Vald", m_arsRedovisningEng.Vald);
    m_arsRedovisningEng.SelectAllDocuments();

    in.Flag("Atgarder", "Vald", m_atgarder.Vald);
    in.Number("Atgarder", "Urval", m_atgarder.Urval);
    const int level = GetPrintCentralState().closingFormatLevel;
    // At other levels the flag and choice in the file are passed over and the part keeps its reset
    // values: 108 skips them, 109 and -1 read them.
    if (level > 108 || level == -1)
    {
        in.Flag("AtgarderAR", "Vald", m_atgarderAR.Vald);
        in.Number("AtgarderAR", "Urval", m_atgarderAR.Urval);
    }

    CKopplingsTabellPrintInfoData& k = m_kopplingsTabell;
    in.Flag("KopplingsTabell", "Vald", k.Vald);
    for (const Child& child : {Child{"Kopplingstabell", &k.Kopplingstabell},
                               Child{"KopplingstabellBasNummer", &k.KopplingstabellBasNummer},
                               Child{"SRURak", &k.SRURak}, Child{"SRUHuv", &k.SRUHuv}})
        in.Flag("KopplingsTabell", child.name, *child.option);

    in.Flag("Kontroll", "Vald", m_kontroll.Vald);
    return true;
}

// The list stores the addresses of the three selection objects and does not own them, so they must
// live as long as the list uses them. The choices of the other parts are left as they are.
void PreparePrintList(CPrintListData& list, CBlkSel& schedules, CARSel& documents, CARSel& englishDocuments)
{
    list.m_bAllPages = 1;
    list.m_nFirstPage = 0;
    list.m_nLastPage = 0;
    list.m_nCopies = 1;
    CBilagePrintInfoData& bilage = list.m_bilage;
    // Value 0 means the current schedule. It is set even when there is none; CPrintBilageTab then
    // moves the choice to 2.
    bilage.BlkUrval.SetValue(0);
    if (CBlkData2* current = GetCurrentSchedule(nullptr))
    {
        bilage.m_nCurrentType = current->GetTypeIndex();
        bilage.m_nCurrentInstance = current->GetInstance();
        // Number and title with a space between, such as "12 Kassa" for number 12 and title
        // "Kassa". The page adds this text to the caption of its first radio button.
        bilage.m_strCurrent = CString(current->m_scheduleNumber) + " " + current->GetTitleText();
    }
    else
    {
        // Type -1 together with an empty text is what the schedules page takes as no current
        // schedule, so both are cleared. Otherwise the values of an earlier schedule would remain.
        bilage.m_nCurrentType = -1;
        bilage.m_nCurrentInstance = -1;
        bilage.m_strCurrent.Empty();
    }
    schedules.CollectSchedules(true);
    bilage.m_pBlkSel = &schedules;
    documents.CollectDocuments();
    list.m_arsRedovisning.m_pSelection = &documents;
    englishDocuments.CollectDocuments();
    list.m_arsRedovisningEng.m_pSelection = &englishDocuments;
}
