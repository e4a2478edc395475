// Mapping-server replies: any bytes, taken as the reply to each of the five commands, are
// checked without fault and without a message; a reply is accepted for at most one command, a
// refused one gives an error text of at least two tab-separated fields, and the check answers
// the same twice. An accepted data text goes through the reader of its command, whose lists
// answer every lookup with the first entry of a number.

#include "FuzzSupport.h"

#include "mapping/KopplingsTabell.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "values/OrgNo.h"

namespace {

int Fields(const CString& text)
{
    int count = text.IsEmpty() ? 0 : 1;
    for (int i = 0; i < text.GetLength(); ++i)
        count += text[i] == '\t';
    return count;
}

void RequireFirstAnswers(CKopplingsTabell& store)
{
    CKopplingsKontoInfo entry;
    for (int i = 0; i < 300 && store.GetBaseAccountAt(i, &entry); ++i) {
        CKopplingsKontoInfo found;
        FUZZ_REQUIRE(store.FindBaseAccount(entry.m_Number, &found), "a listed base account is found");
        CKopplingsKontoInfo first;
        for (int j = 0; store.GetBaseAccountAt(j, &first); ++j)
            if (first.m_Number == entry.m_Number)
                break;
        FUZZ_REQUIRE(found.m_Name == first.m_Name && found.m_FieldCode1 == first.m_FieldCode1,
                     "the first entry of a number answers");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptedMessageBoxes boxes;
    const CString reply(std::string(reinterpret_cast<const char*>(data), size));
    const char* commands[] = {"HämtaBaskonton", "HämtaKontoplan", "KopplaKonton", "LaddaKopplingstabell",
                              "SparaKopplingstabell"};
    int accepted = 0;
    for (const char* command : commands) {
        CString text;
        const bool ok = CKopplingsTabell::CheckIKTStatus(command, reply, text);
        CString again;
        FUZZ_REQUIRE(CKopplingsTabell::CheckIKTStatus(command, reply, again) == ok && again == text,
                     "the check answers the same twice");
        if (!ok) {
            FUZZ_REQUIRE(Fields(text) >= 2, "a refused reply names number, text and details");
            continue;
        }
        ++accepted;
        CKopplingsTabell store(true);
        const CString name(command);
        if (name == commands[0]) {
            FUZZ_REQUIRE(store.ReadBaseAccountsXml(text), "the base chart reader takes the data");
            RequireFirstAnswers(store);
        } else if (name == commands[1] || name == commands[3]) {
            FUZZ_REQUIRE(store.ReadChartXml(text), "the chart reader takes the data");
            CString company, chartType;
            CPOrgNo orgNo;
            CKopplingsTabell::ReadXmlChartHeader(text, company, orgNo, chartType);
        } else if (name == commands[2]) {
            FUZZ_REQUIRE(store.ReadMappingXml(text), "the mapping reader takes the data");
            int base = 0, credit = 0;
            store.GetMappedBaseAccounts(0, &base, &credit);
        }
    }
    FUZZ_REQUIRE(accepted <= 1, "a reply answers one command");
    FUZZ_REQUIRE(boxes.Shown().empty(), "the check shows nothing");
    return 0;
}
