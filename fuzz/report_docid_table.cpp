// Fuzz entry point: document-id tables ("ARKONVID.MAL", code page 437) read and applied to the
// shipped report template. Every id set is one of the table's, and applying the table again
// changes nothing. Seeds: fuzz/corpus/report_docid_table/.

#include "ShippedReportTemplate.h"

#include "report/RepConvert.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {
// The shipped template, read once: before the fuzzer's fork server forks (LLVMFuzzerInitialize),
// so that no input pays for reading it.
CReportDoc& ShippedTemplate()
{
    static std::unique_ptr<CReportDoc> templ = fuzz::ReadShippedReportTemplate();
    return *templ;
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

// Every heading's document id, in tree order, and back.
void SaveIds(CReportRub& heading, std::vector<CString>& ids)
{
    ids.push_back(heading.m_documentId);
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        SaveIds(*heading.GetSubHeading(i), ids);
}

void RestoreIds(CReportRub& heading, const std::vector<CString>& ids, size_t& at)
{
    heading.m_documentId = ids[at++];
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        RestoreIds(*heading.GetSubHeading(i), ids, at);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ShippedTemplate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ResetK3Closing();
    CReportDoc& templ = ShippedTemplate();
    std::vector<CString> original;
    for (int i = 0; i < templ.GetHeadingCount(); ++i)
        SaveIds(*templ.GetHeading(i), original);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CRepVisitorConvertDocId table;
    table.ReadTable(bytes);
    for (const auto& [name, id] : table.m_table)
        FUZZ_REQUIRE(!name.IsEmpty() && !id.IsEmpty(), "an entry without name or id");
    table.VisitDoc(&templ);
    const std::string once = Ids(templ);
    table.VisitDoc(&templ);
    FUZZ_REQUIRE(Ids(templ) == once, "a second pass changed the ids");
    // The template as it was, for the next input.
    size_t at = 0;
    for (int i = 0; i < templ.GetHeadingCount(); ++i)
        RestoreIds(*templ.GetHeading(i), original, at);
    return 0;
}
