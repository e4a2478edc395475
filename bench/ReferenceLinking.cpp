// The reference-linking dialog's data for one table of a report of 600 documents with three
// sub-documents each (2 400 headings, each with a table of a text, a current-year and a
// previous-year column and three linked rows), over a consolidation template in the product's
// export format of 2 000 headings and 20 000 linkable rows: the template read, the use counts
// over the whole data document, the grid data built for the table and the drop-down rows of
// the last heading; against the reference, the same XML file parsed by CPXMLReader alone.

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"
#include "reporteditor/ArKopplaRef.h"
#include "system/XMLReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a synthetic report and a matching consolidation template once, then times two jobs on
// them: the XML parse alone, and the whole preparation of linking data for one table. The
// generated template and the generated headings form document ids and row references by the same
// rules, so the keys in the data document also occur in the template. The template goes to a
// temporary folder, the document stays in memory, and both benchmarks share them through Folder().
// Both rates are taken over the template's size, which makes them comparable.
constexpr int kDocuments = 600;
constexpr int kSubDocuments = 3;
constexpr int kTemplateHeadings = 2000;
// Kept a multiple of kTemplateHeadings: the quotient, 10, is the step between the headings' Pos
// values, and a remainder would leave surplus rows after the last heading's share.
constexpr int kTemplateRows = 20000;
constexpr int kTextColumn = 63040;
constexpr int kAmountColumn = 63080;

// Zero-padded to five digits: row 42 gives R00042, the last template row R19999. Template rows and
// table cells both take their keys from here, which keeps them equal if the format changes.
std::string Reference(int row)
{
    char text[16];
    std::snprintf(text, sizeof text, "R%05d", row);
    return text;
}

// The export file: every tenth heading a level-1 heading, the others level 2 below it; each
// heading's rows start at ten times its index.
std::string GenerateTemplate()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Export>\n"
                       "<ArsRedovisningKopplingsRefNot Enhet=\"kr\">\n<RubrikRader>\n";
    // Heading 25, for example, gets Pos 250, level 2 and DocID S1025.
    for (int h = 0; h < kTemplateHeadings; ++h)
        text += "<Rubrik UnikID=\"" + std::to_string(h) + "\" RadNamn=\"Rubrik " + std::to_string(h) + "\" Pos=\"" +
                std::to_string(h * (kTemplateRows / kTemplateHeadings)) + "\" Level=\"" + (h % 10 == 0 ? "1" : "2") +
                "\" DocID=\"S" + std::to_string(1000 + h) + "\"/>\n";
    text += "</RubrikRader>\n<NotRader>\n";
    for (int r = 0; r < kTemplateRows; ++r)
        text += "<NotRad UnikID=\"" + std::to_string(r) + "\" RadNamn=\"Rad " + std::to_string(r) +
                "\" KopplingsRef=\"" + Reference(r) + "\"/>\n";
    return text + "</NotRader>\n</ArsRedovisningKopplingsRefNot>\n</Export>\n";
}

// The number is the heading's running index over the whole report and decides its document id,
// link-row level and references. Ownership passes from table to alternative to heading, and the
// caller receives the heading.
std::unique_ptr<CReportRub> MakeHeading(int level, const std::string& name, int number)
{
    auto heading = std::make_unique<CReportRub>(name.c_str());
    heading->SetLevel(level);
    // There are 2 400 data headings for 2 000 template ids, so the remainder wraps: heading 2100
    // gets S1100, the same as heading 100. Without it the last 400 would carry ids the template
    // lacks.
    heading->m_documentId = ("S" + std::to_string(1000 + number % kTemplateHeadings)).c_str();
    heading->SetLinkRowLevel(number % 2);
    auto alt = std::make_unique<CReportAlt>("Egen text");
    auto table = std::make_unique<CRepTabell>(1);
    table->InsertColumn(-1, "Post", kTextColumn, 40, "");
    table->InsertColumn(-1, "2026", kAmountColumn, 20, "Aktuellt");
    table->InsertColumn(-1, "2025", kAmountColumn, 20, "Föregående");
    for (int r = 0; r < 3; ++r) {
        table->AppendRow();
        table->SetCellText(0, r, ("Post " + std::to_string(r + 1)).c_str());
        table->SetCellText(1, r, std::to_string((r + 1) * 1000 + level).c_str());
        table->SetCellText(2, r, std::to_string((r + 1) * 900 + level).c_str());
        // Each heading takes three consecutive references: heading 5 has R00015 to R00017. The
        // highest index is 2399 * 3 + 2 = 7199, so at these sizes nothing wraps and no two table
        // rows share a reference, while a row and its two amount cells do.
        const CString reference = Reference((number * 3 + r) % kTemplateRows).c_str();
        table->GetRow(r)->m_linkReference = reference;
        table->GetCell(1, r)->m_linkRowReference = reference;
        table->GetCell(2, r)->m_linkRowReference = reference;
    }
    // The move leaves the local pointer null, so the table has to be filled before this.
    alt->AddItem(std::move(table));
    heading->SetChosenAlternative(std::move(alt));
    return heading;
}

struct CLinkingFolder
{
    CLinkingFolder()
    {
        // The process id keeps the folders of simultaneous runs apart.
        root = fs::temp_directory_path() / ("bench-referencelinking-" + std::to_string(getpid()));
        fs::create_directories(root);
        templatePath = (root / "LUMARO-koncern.xml").string();
        const std::string text = GenerateTemplate();
        templateBytes = text.size();
        WriteFileAtomically(templatePath.c_str(), text);
        GetBokfData().Reset();
        GetBokfData().m_Framework = FRAMEWORK_K3;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        doc = std::make_unique<CReportDoc>("DataOut");
        // Runs on through both levels, four numbers per document: the first document takes 0 to 3,
        // the second 4 to 7.
        int number = 0;
        for (int d = 1; d <= kDocuments; ++d) {
            const std::string name = "Dokument " + std::to_string(d);
            auto top = MakeHeading(1, name, number++);
            for (int s = 1; s <= kSubDocuments; ++s)
                top->AddSubHeading(MakeHeading(2, name + "." + std::to_string(s), number++));
            doc->AppendHeading(std::move(top));
        }
        doc->MarkAsData();
        // The table linked: the middle document's.
        linked = doc->GetHeading(kDocuments / 2);
    }
    ~CLinkingFolder()
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        fs::remove_all(root, ignored);
    }
    // The unchecked cast relies on MakeHeading adding the table as the alternative's first item.
    CRepTabell* Table() const { return static_cast<CRepTabell*>(linked->GetChosenAlternative()->GetItem(0)); }

    fs::path root;
    std::string templatePath;
    size_t templateBytes = 0;
    std::unique_ptr<CReportDoc> doc;
    // Points into the tree that doc owns, so it is valid only as long as that tree.
    CReportRub* linked = nullptr;
};

// Both benchmarks call this before their timed loop, so the set-up is not measured. The folder is
// removed when the static is destroyed at program exit.
CLinkingFolder& Folder()
{
    static CLinkingFolder folder;
    return folder;
}

void BM_ParseTemplateReference(benchmark::State& state)
{
    CLinkingFolder& folder = Folder();
    for (auto _ : state) {
        CPXMLReader reader;
        reader.quiet = true;
        benchmark::DoNotOptimize(reader.Init() && reader.LoadFile(folder.templatePath.c_str()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.templateBytes));
}
BENCHMARK(BM_ParseTemplateReference)->Unit(benchmark::kMillisecond);

void BM_LinkingDataForOneTable(benchmark::State& state)
{
    CLinkingFolder& folder = Folder();
    size_t choices = 0;
    size_t counted = 0;
    for (auto _ : state) {
        // The template and the counters are declared before the grid data, which is handed their
        // addresses, so they are destroyed after it.
        CKopplaRefTemplate tmpl;
        if (ReadUserReferenceTemplate(folder.templatePath.c_str(), tmpl) != KopplaRefReadResult::Ok) {
            state.SkipWithError("the template was not read");
            return;
        }
        CKopplaRefCounters counters;
        // Level-1 headings have numbers divisible by four, so the linked heading passes link-row
        // level 0.
        CountReferenceUses(*folder.doc, counters, folder.Table(), folder.linked->GetLinkRowLevel());
        CARKopplaRefData data(folder.linked, folder.Table());
        data.SetCounters(&counters);
        data.SetTemplate(&tmpl, true);
        // The size is converted before the subtraction, so an empty template would give -1 and not
        // a huge unsigned value. Here the index is 1999.
        data.SetChoice(static_cast<int>(tmpl.headings.size()) - 1, -1);
        choices = data.Choices().size();
        counted = counters.current.size() + counters.previous.size();
        benchmark::DoNotOptimize(choices);
    }
    state.counters["choices"] = static_cast<double>(choices);
    state.counters["counted"] = static_cast<double>(counted);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.templateBytes));
}
BENCHMARK(BM_LinkingDataForOneTable)->Unit(benchmark::kMillisecond);

} // namespace
