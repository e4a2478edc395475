// The Quistra server's lists as the connection meets them: the bytes are decoded into VARIANT
// elements of any type (empty, integers, texts with any bytes, errors, booleans, nested arrays)
// and any count, handed out by the fake server as its company list and as the messages of a
// posting export. The company list gets one entry per text element, keyed by its position;
// the export lists one message per element, without leading digits; nothing crashes.

#include "FuzzSupport.h"

#include "../tests/support/integration/FakeAccountingLinks.h"
#include "../tests/support/integration/FakeQuistra.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <cstring>

namespace {

class CBytes
{
public:
    CBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

VARIANT Element(CBytes& in, int depth)
{
    VARIANT v;
    switch (in.Byte() % 6) {
    case 0:
        break;
    case 1:
        v.vt = VT_I4;
        v.lVal = static_cast<int32_t>(in.Byte() * 0x01010101u);
        break;
    case 2: {
        std::string text;
        for (size_t n = in.Byte() % 40; n > 0 && !in.Empty(); --n)
            text += static_cast<char>(in.Byte());
        v.vt = VT_BSTR;
        v.bstrVal = AnsiToBstr(CString(text.data(), static_cast<int>(text.size())));
        break;
    }
    case 3:
        v.vt = VT_ERROR;
        v.scode = static_cast<HRESULT>(0x80000000u | in.Byte());
        break;
    case 4:
        v.vt = VT_BOOL;
        v.boolVal = in.Byte() & 1 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    default:
        if (depth < 2) {
            const uint32_t count = in.Byte() % 4;
            v.vt = VT_ARRAY | VT_VARIANT;
            v.parray = SafeArrayCreateVector(VT_VARIANT, 0, count);
            for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
                VARIANT inner = Element(in, depth + 1);
                SafeArrayPutElement(v.parray, &i, &inner);
                VariantClear(&inner);
            }
        }
        break;
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptedMessageBoxes boxes;
    CScriptedLinkServices links;
    CIntegrationQuistra::Reset();
    CBytes in(data, size);
    {
        CFakeQuistraServer server;
        const size_t companies = in.Byte() % 16;
        int texts = 0;
        for (size_t i = 0; i < companies && !in.Empty(); ++i) {
            server.companies.push_back(Element(in, 0));
            texts += server.companies.back().vt == VT_BSTR;
        }
        while (!in.Empty() && server.messages.size() < 32)
            server.messages.push_back(Element(in, 0));
        server.years = {{1, 20130101, 20131231}};

        FUZZ_REQUIRE(CIntegrationQuistra::EnsureQuistraServer(), "the fake server is made");
        CCompanyInfoList list;
        CIntegrationQuistra::GetQuistraCompanies("", list);
        FUZZ_REQUIRE(static_cast<int>(list.size()) == texts, "one entry per text element");
        for (const CCompanyInfoPellin& c : list)
            FUZZ_REQUIRE(server.companies.at(static_cast<size_t>(std::atoi(c.key))).vt == VT_BSTR, "keyed by position");

        size_t shown = 0;
        SetQuistraExportMessagesForTesting([&](const std::vector<CString>& messages) {
            shown = messages.size();
            for (const CString& m : messages)
                FUZZ_REQUIRE(m.IsEmpty() || m[0] < '0' || m[0] > '9', "no leading digit");
            return true;
        });
        links.chosenPath = "F";
        const std::string home = fuzz::CProcessHome::Path();
        fuzz::WriteFile(home + "/bokf.se", "#FLAGGA 0\r\n");
        CIntegrationQuistra::ExportClosingPostings("20131231", Utf8ToAnsi(home + "/bokf.se"), CPDate(2013, 1, 1));
        SetQuistraExportMessagesForTesting(nullptr);
        FUZZ_REQUIRE(shown == server.messages.size(), "one message per element");
    }
    CIntegrationQuistra::Reset();
    return 0;
}
