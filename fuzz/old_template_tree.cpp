// The combined template tree "TrBmall.bin" of the oldest closings: any bytes read through the
// node reader with template rows into the balance sheet, then converted into the two templates
// over a small chart, a mapping table and small standard templates.
//
// Whatever the bytes, nothing may crash; the conversion always leaves each template ending in
// one end row, every account row one level below the heading it was placed on, and at most one
// message per row the bytes held.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/AppSupport.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

// The template folder "mall" lies in the process's home.
class COldTreeApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return fuzz::CProcessHome::Path().c_str(); }
};

class COldTreeMapping : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        if (number != 1930 && number != 2330)
            return false;
        entry = CBaseChartEntry{number, "Bas", number == 1930 ? 7281 : 7365, 0};
        return true;
    }
    bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const override
    {
        if (number != 1930)
            return false;
        debitBase = 1930;
        creditBase = 2330;
        return true;
    }
};

void WriteStandardTemplates()
{
    const std::string mall = fuzz::CProcessHome::Path() + "/mall";
    std::filesystem::create_directories(mall);
    fuzz::WriteFile(mall + "/Br.Mal",
                    "#VERSION 1\r\n#RUBRIK \"TILLGÅNGAR\"\r\n#ID 100\r\n#NIVÅ 0\r\n#TILLGÅNGSIDA\r\n#SLUT\r\n"
                    "#RUBRIK \"Kassa och bank\"\r\n#ID 101\r\n#NIVÅ 1\r\n#INTERVALL 1900..1999\r\n#SLUT\r\n"
                    "#RUBRIK \"Skulder\"\r\n#ID 102\r\n#NIVÅ 1\r\n#INTERVALL 2000..2999\r\n#SLUT\r\n#FILSLUT\r\n");
    fuzz::WriteFile(mall + "/Rr.Mal",
                    "#VERSION 1\r\n#RUBRIK \"RESULTAT\"\r\n#ID 110\r\n#NIVÅ 0\r\n#SLUT\r\n"
                    "#RUBRIK \"Intäkter\"\r\n#ID 111\r\n#NIVÅ 1\r\n#INTERVALL 3000..8999\r\n#SLUT\r\n#FILSLUT\r\n");
}

void SetUpClosing()
{
    GetBokfData().Reset();
    GetKontoHanterare().Clear();
    ResetStatementContext();
    GetBokfData().SetClosingFolder(fuzz::CProcessHome::Path().c_str());
    GetBokfData().SetMappingTable(std::make_unique<COldTreeMapping>());
    struct Account
    {
        int number;
        int base;
        int credit;
    };
    for (const Account& a : {Account{1930, 1930, 0}, Account{19301, 1930, 2330}, Account{1510, 1510, 0},
                             Account{2890, 3010, 0}, Account{3010, 3010, 0}, Account{9100, 0, 0}}) {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(a.number);
        account->m_Name = "Konto";
        account->m_BaseAccount = a.base;
        account->m_BaseAccountCredit = a.credit;
    }
}

void RequireWellFormed(const CBrRrTreeNodePtrList& list)
{
    FUZZ_REQUIRE(list.GetCount() > 0, "a converted template has its end row");
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row->IsAccountRow())
            continue;
        const CBrRrMallNodeInfo* heading = list.ParentRow(row);
        FUZZ_REQUIRE(heading && heading->IsHeading() && row->m_level == heading->m_level + 1,
                     "an account row lies one level below its heading");
    }
    FUZZ_REQUIRE(list.RowAt(list.GetCount() - 1)->m_kind == BRRR_END, "a converted template ends in its end row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static COldTreeApp app;
    static bool written = false;
    if (!written) {
        WriteStandardTemplates();
        written = true;
    }
    SetUpClosing();

    const std::string path = fuzz::CProcessHome::Path() + "/TrBmall.bin";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CBrRrTreeNodePtrList& balanceSheet = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    // A damaged file keeps the rows read before the damage; they are converted as they are.
    balanceSheet.LoadFromFile(path.c_str(), [] { return std::make_unique<CBrRrMallNodeInfo>(); });
    FUZZ_REQUIRE(static_cast<uint64_t>(balanceSheet.GetCount()) * 23 <= size, "no more rows than the bytes hold");
    int accountRows = 0;
    for (int i = 0; i < balanceSheet.GetCount(); ++i)
        accountRows += balanceSheet.RowAt(i)->IsAccountRow() ? 1 : 0;

    CMallLista standard;
    ConvertOldCombinedTemplate(balanceSheet, incomeStatement, standard);
    RequireWellFormed(balanceSheet);
    RequireWellFormed(incomeStatement);
    FUZZ_REQUIRE(standard.m_Messages.size() <= static_cast<size_t>(accountRows), "one message at most per account row");

    ResetStatementContext();
    GetBokfData().Reset();
    GetKontoHanterare().Clear();
    return 0;
}
