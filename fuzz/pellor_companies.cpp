// Fuzz entry point for the company list of the accounting product Pellor: the input is the
// "prm.dbf" of one company folder, beside a folder without a table, under one data folder.
// Whatever the table holds, at most that one company is listed, under its folder's name, its
// chooser row has the three columns, and nothing is written.
#include "FuzzSupport.h"
#include "sie/AccountingProgramDlg.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    fuzz::WriteFile(box.Work("Bolag/prm.dbf"), std::string(reinterpret_cast<const char*>(data), size));
    fuzz::WriteFile(box.Work("Tom/annan.dbf"), std::string());
    CCompanyInfoList companies;
    FillCompanyList(box.Work().c_str(), kCompanySourcePellor, companies);
    FUZZ_REQUIRE(companies.size() <= 1, std::to_string(companies.size()));
    for (const CCompanyInfoPellin& company : companies) {
        FUZZ_REQUIRE(company.kind == 1 && company.key == "Bolag" && company.folder == "Bolag", std::string(company.key));
        for (int source : {kCompanySourcePellor, kCompanySourceMorvel, kCompanySourceQuistra}) {
            const CString row = BuildCompanyRow(source, company);
            int tabs = 0;
            for (int i = 0; i < row.GetLength(); ++i) {
                tabs += row[i] == '\t' ? 1 : 0;
                FUZZ_REQUIRE(row[i] != '\r' && row[i] != '\n' && row[i] != '\0', std::string(row));
            }
            FUZZ_REQUIRE(tabs == (source == kCompanySourceQuistra ? 0 : 2), std::string(row));
        }
        CPOrgNo number;
        if (number.ParseText(company.orgNumber, false))
            FUZZ_REQUIRE(FindPreselectedCompany(companies, number) == (number.HasNumber() ? 0 : -1),
                         std::string(company.orgNumber));
    }
    box.RequireNothingOutside();
    return 0;
}
