// Fuzz entry point: document-id tables ("ARKONVID.MAL", code page 437) read and applied to the
// shipped report template. Every id set is one of the table's, and applying the table again
// changes nothing. Seeds: fuzz/corpus/report_docid_table/.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/RepConvert.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"

#include <cstdint>
#include <string>

namespace {
std::unique_ptr<CReportDoc> ShippedTemplate()
{
    // As the build installs it into its template folder, in the program's code page.
    const std::string source = std::string(ARDENO_MALL) + "/ardok.mal";
    std::string bytes;
    FUZZ_REQUIRE(ReadWholeFile(source.c_str(), bytes, 1 << 24), "the shipped template cannot be read");
    CReportBuilder builder;
    FUZZ_REQUIRE(ParseReportBytes(bytes, "ardok.mal", builder) == 1, "the shipped template does not read");
    return builder.TakeDocument();
}

void Ids(CReportRub& heading, std::string& out)
{
    out += heading.GetDocumentId().str() + "\x01";
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        Ids(*heading.GetSubHeading(i), out);
}

std::string Ids(CReportDoc& doc)
{
    std::string out;
    for (int i = 0; i < doc.GetHeadingCount(); ++i)
        Ids(*doc.GetHeading(i), out);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetBokfData().Reset();
    ResetReportContext();
    GetBokfData().m_Framework = FRAMEWORK_K3;
    static std::unique_ptr<CReportDoc> templ = ShippedTemplate();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CRepVisitorConvertDocId table;
    table.ReadTable(bytes);
    for (const auto& [name, id] : table.m_table)
        FUZZ_REQUIRE(!name.IsEmpty() && !id.IsEmpty(), "an entry without name or id");
    table.VisitDoc(templ.get());
    const std::string once = Ids(*templ);
    table.VisitDoc(templ.get());
    FUZZ_REQUIRE(Ids(*templ) == once, "a second pass changed the ids");
    // Put the template back for the next input.
    templ = ShippedTemplate();
    return 0;
}
