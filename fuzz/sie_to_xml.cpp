// An SIE file (PC8) as the XML export's XML SIE document. The document parses; it lists one
// Account per "#KONTO" line with a number before the first balance, with or without an "#SRU"
// line, and one balance element per "#IB", "#UB" and "#RES" line, each with the amount as the
// file holds it.

#include "XmlExportFuzz.h"

#include "exports/XmlExport.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = box.Work("Bokslut.se");
    fuzz::WriteFile(path, bytes);
    BeginSilentMessages();
    const CString xml = ConvertSieFileToXml(path.c_str());
    EndSilentMessages();
    const fuzz::CParsedExport parsed(xml);
    FUZZ_REQUIRE(parsed.Parsed(), "the document does not parse");

    CSieFile file(false);
    file.OpenBytes(bytes);
    CString line;
    bool balances = false;
    size_t accounts = 0;
    std::vector<std::string> amounts;
    while (file.ReadLine(line)) {
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        CString first = CSieFile::FieldAt(fields, 0);
        first.MakeUpper();
        static const char* const kKeywords[] = {"#KONTO", "#SRU", "#UB", "#RES", "#IB"};
        int keyword = -1;
        for (int i = 0; i < 5 && keyword < 0; ++i)
            if (first == kKeywords[i])
                keyword = i;
        if (keyword == 0) {
            accounts += !CSieFile::FieldAt(fields, 1).IsEmpty() && !balances ? 1 : 0;
        } else if (keyword >= 2) {
            balances = true;
            amounts.push_back(fuzz::AsWritten(CSieFile::FieldAt(fields, 3)));
        }
    }
    FUZZ_REQUIRE(parsed.Values("//Accounts/Account").size() == accounts, "accounts");
    std::vector<std::string> written = parsed.Values("//OpeningBalance/@amount|//ClosingBalance/@amount");
    std::sort(written.begin(), written.end());
    std::sort(amounts.begin(), amounts.end());
    FUZZ_REQUIRE(written == amounts, "balances");
    box.RequireNothingOutside();
    return 0;
}
