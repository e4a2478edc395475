// A tax transfer file (SIE lines, ANSI) as the XML export's element Skatt. The element parses;
// it holds one SruSaldo per "#SRUSALDO" line before the bare "#SLUT", with the line's code and
// amount, and one Bilaga per schedule block opened before it.

#include "XmlExportFuzz.h"

#include "system/MessageBox.h"
#include "system/SieFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = box.Work("Bokslut.xse");
    fuzz::WriteFile(path, bytes);
    BeginSilentMessages();
    const CString xml = ConvertTaxTransferFileToXml(path.c_str());
    EndSilentMessages();
    const fuzz::CParsedExport parsed(xml);
    FUZZ_REQUIRE(parsed.Parsed(), "the element does not parse");

    CSieFile file(true);
    file.OpenBytes(bytes);
    CString line;
    std::vector<std::string> codes;
    std::vector<std::string> amounts;
    size_t schedules = 0;
    while (file.ReadLine(line)) {
        const int keyword = CSieFile::KeywordIndex(
            line, "PROGRAM\tFORMAT\tGEN\tTYP\tFNR\tORGNR\tFNAMN\tRAR\tTAXAR\tSEKTION\tSRUSALDO\tSLUT\tSIEFIL");
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        if (keyword == 11 && CSieFile::FieldAt(fields, 1).IsEmpty())
            break;
        if (keyword == 9 && CSieFile::FieldAt(fields, 1) == "BILAGA")
            ++schedules;
        if (keyword == 10) {
            codes.push_back(fuzz::AsWritten(CSieFile::FieldAt(fields, 2)));
            amounts.push_back(fuzz::AsWritten(CSieFile::FieldAt(fields, 3)));
        }
    }
    FUZZ_REQUIRE(parsed.Values("//SruSaldo/@SruKod") == codes, "codes");
    FUZZ_REQUIRE(parsed.Values("//SruSaldo/@Belopp") == amounts, "amounts");
    FUZZ_REQUIRE(parsed.Values("/Skatt/Bilagor/Bilaga").size() == schedules, "schedule blocks");
    box.RequireNothingOutside();
    return 0;
}
