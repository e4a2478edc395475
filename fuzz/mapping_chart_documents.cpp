// Any bytes as a chart-of-accounts document: through the three list readers for every company
// form and through the header reader. Every child of the accounts gives one entry in each
// reader, the field codes follow the company form, nothing is shown, and a mapping list written
// back as the mapping grid's document (and as an account list) reads to the same entries.
#include "FuzzSupport.h"

#include "data/DataHost.h"
#include "mapping/ChartXml.h"
#include "pages/mapping/KopplingsGridData.h"
#include "system/MessageBox.h"
#include "values/OrgNo.h"

#include <string>
#include <vector>

namespace {

class CFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 0;
};

// What the grid's document keeps of a mapping entry: a base account only when there is one,
// and a credit base account only beside it.
CKoppladeKonto AsWrittenByTheGrid(const CKoppladeKonto& entry)
{
    CKoppladeKonto kept = entry;
    if (kept.m_BaseAccount < 1)
        kept.m_BaseAccount = kept.m_CreditBaseAccount = -1;
    return kept;
}

bool SameEntry(const CKoppladeKonto& a, const CKoppladeKonto& b)
{
    return a.m_Account == b.m_Account && a.m_BaseAccount == b.m_BaseAccount
           && a.m_CreditBaseAccount == b.m_CreditBaseAccount && a.m_Name == b.m_Name;
}

void CheckWriteBack(const std::vector<CKoppladeKonto>& mapped)
{
    CKopplingsGridData grid;
    std::vector<CKontoplanKontoInfo>& rows = grid.GetRows();
    for (const CKoppladeKonto& entry : mapped) {
        CKontoplanKontoInfo row;
        row.m_Account = entry.m_Account;
        row.m_Name = entry.m_Name;
        row.m_BaseAccount = entry.m_BaseAccount;
        row.m_CreditBaseAccount = entry.m_CreditBaseAccount;
        row.m_HasCreditRow = entry.m_CreditBaseAccount != -1;
        rows.push_back(row);
    }
    CString text;
    CPDate saved;
    saved.SetDate(2013, 12, 31);
    grid.BuildMappingXml(text, saved);
    std::vector<CKoppladeKonto> again;
    FUZZ_REQUIRE(ReadMappingXml(text, again), "the grid's document does not read");
    FUZZ_REQUIRE(again.size() == mapped.size(), "the grid's document holds another number of accounts");
    for (size_t i = 0; i < mapped.size(); ++i)
        FUZZ_REQUIRE(SameEntry(again[i], AsWrittenByTheGrid(mapped[i])), "an entry changed through the grid's document");

    std::vector<int> accounts;
    for (const CKoppladeKonto& entry : mapped)
        accounts.push_back(entry.m_Account);
    FUZZ_REQUIRE(ReadMappingXml(BuildAccountListXml(accounts, "EUBAS"), again), "the account list does not read");
    FUZZ_REQUIRE(again.size() == accounts.size(), "the account list holds another number of accounts");
    for (size_t i = 0; i < accounts.size(); ++i)
        FUZZ_REQUIRE(again[i].m_Account == accounts[i] && again[i].m_BaseAccount == -1, "an account changed through the account list");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CScriptedMessageBoxes boxes;
    CFormHost host;
    CDataHost* previous = SetDataHost(&host);

    std::vector<CKoppladeKonto> mapped;
    std::unordered_map<int, int> positions;
    FUZZ_REQUIRE(ReadMappingXml(text, mapped, &positions), "the mapping reader failed");
    FUZZ_REQUIRE(mapped.size() <= size, "more mapping entries than bytes");
    FUZZ_REQUIRE(positions == BuildFirstPositions(mapped), "the mapping list's first positions are wrong");

    for (int form = 0; form <= 4; ++form) {
        host.form = form;
        std::vector<CKopplingsKontoInfo> base, chart;
        FUZZ_REQUIRE(ReadBaseAccountsXml(text, base, &positions), "the base-chart reader failed");
        FUZZ_REQUIRE(positions == BuildFirstPositions(base), "the base chart's first positions are wrong");
        FUZZ_REQUIRE(ReadChartXml(text, chart, &positions), "the chart reader failed");
        FUZZ_REQUIRE(positions == BuildFirstPositions(chart), "the chart's first positions are wrong");
        // Every child of the accounts is one entry of each list.
        FUZZ_REQUIRE(base.size() == mapped.size() && chart.size() == mapped.size(), "the readers count other entries");
        for (size_t i = 0; i < base.size(); ++i) {
            const bool combined = form == 1 && (base[i].m_Number == 7532 || base[i].m_Number == 7572);
            if (form == 0)
                FUZZ_REQUIRE(base[i].m_FieldCode1 == 0 && base[i].m_FieldCode2 == 0 && chart[i].m_FieldCode1 == 0
                                 && chart[i].m_FieldCode2 == 0,
                             "field codes without a company form");
            FUZZ_REQUIRE(base[i].m_Name == chart[i].m_Name && base[i].m_Name == mapped[i].m_Name, "the readers take other names");
            FUZZ_REQUIRE(base[i].m_FieldCode1 == chart[i].m_FieldCode1, "the readers take another first field code");
            if (combined)
                FUZZ_REQUIRE(base[i].m_FieldCode2 == 76537754, "the corporation's combined code is missing");
            else
                FUZZ_REQUIRE(base[i].m_FieldCode2 == chart[i].m_FieldCode2, "the readers take another second field code");
        }
    }

    CString companyName = "före";
    CString chartType;
    CPOrgNo orgNo;
    const bool header = ReadXmlChartHeader(text, companyName, orgNo, chartType);
    FUZZ_REQUIRE(header == !chartType.IsEmpty(), "the header's answer is not its chart type");
    CString companyName2 = companyName, chartType2 = chartType;
    CPOrgNo orgNo2 = orgNo;
    FUZZ_REQUIRE(ReadXmlChartHeader(text, companyName2, orgNo2, chartType2) == header && companyName2 == companyName
                     && chartType2 == chartType,
                 "the header reads differently twice");

    CheckWriteBack(mapped);

    FUZZ_REQUIRE(boxes.Shown().empty(), "a reader showed a box");
    SetDataHost(previous);
    return 0;
}
