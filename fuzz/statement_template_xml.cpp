// A statement template copy (SIE lines, ANSI) as the XML export's statement element. The element
// parses; its rows are the rows the template closes before its end, each with the text of the
// line that started it, and every row's attribute names are its own.

#include "XmlExportFuzz.h"

#include "exports/XmlExport.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

namespace {

bool IsRowStart(const CString& keyword)
{
    return keyword == "RUBRIK" || keyword == "SUMMA" || keyword == "LINJE" || keyword == "TOMRAD" ||
           keyword == "SIDBRYT";
}

// The texts of the rows that a later row start or "FILSLUT" closes.
std::vector<std::string> ClosedRowTexts(const std::string& bytes)
{
    std::vector<std::string> texts;
    CSieFile file(true);
    file.OpenBytes(bytes);
    CString line;
    bool open = false;
    std::string current;
    while (file.ReadLine(line)) {
        if (line.IsEmpty() || line[0] != '#')
            continue;
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        const CString keyword = CSieFile::FieldAt(fields, 0).Mid(1);
        const bool end = keyword == "FILSLUT";
        if (!end && !IsRowStart(keyword))
            continue;
        if (open)
            texts.push_back(current);
        open = false;
        if (end)
            break;
        current = fuzz::AsWritten(CSieFile::FieldAt(fields, 1));
        open = true;
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = box.Work("Ard2LmrBr.bin");
    fuzz::WriteFile(path, bytes);
    BeginSilentMessages();
    const CString xml = ConvertStatementTemplateFileToXml(path.c_str(), "BalansR");
    EndSilentMessages();
    const fuzz::CParsedExport parsed(xml);
    FUZZ_REQUIRE(parsed.Parsed(), "the element does not parse");
    FUZZ_REQUIRE(parsed.Values("/BalansR/Rad/@Text") == ClosedRowTexts(bytes), "the rows' texts differ");
    box.RequireNothingOutside();
    return 0;
}
