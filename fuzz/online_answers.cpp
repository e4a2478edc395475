// The online portal's answer to "which companies belong to this organisation number", the
// company choice's value and an address the site sends the page to, all outside input: the
// answer is one of the portal's companies or none, every row of the choice has its two fields
// and one tab, a value outside the list chooses nothing, and a link that may log the user in
// never reaches the trace log whole.

#include "exchange/OnlineRequests.h"
#include "integration/velmor/Velmor.h"
#include "mainwindow/InfoLineDlg.h"
#include "system/MessageBox.h"

#include <string>
#include <vector>

namespace {

class CPortalAnswer : public IVelmorBackend
{
public:
    bool NeedsPassword() const override { return false; }
    int GetSingleUseLink(const VelmorLogin&, const CString&, const CString&, bool, CString&) override { return 12029; }
    int GetRelatedCustomersOrgNo(const VelmorLogin&, const CString&, std::vector<VelmorCustomer>& out) override
    {
        out = customers;
        return code;
    }
    int GetTovraOnlineVersionString(CString&) override { return 12029; }
    int code = 0;
    std::vector<VelmorCustomer> customers;
};

// The next text of the input up to a zero byte (or the end).
CString Take(const uint8_t*& data, const uint8_t* end)
{
    std::string text;
    while (data < end && *data != 0)
        text.push_back(static_cast<char>(*data++));
    if (data < end)
        ++data;
    return CString(text.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t* end = data + size;
    CPortalAnswer portal;
    portal.code = (data[0] & 0x80) ? 950 : 0;
    const int count = data[0] & 0x0f;
    ++data;
    for (int i = 0; i < count && data < end; ++i)
    {
        VelmorCustomer customer;
        customer.guid = Take(data, end);
        customer.name = Take(data, end);
        customer.orgNo = Take(data, end);
        portal.customers.push_back(customer);
    }
    const CString value = Take(data, end);
    const CString address = Take(data, end);

    SetVelmorBackend(&portal);
    CScriptedMessageBoxes boxes;
    std::vector<CString> shown;
    OnlineDialogs().login = [](const CString&, CString&, bool&) { return false; };
    OnlineDialogs().selectCompany = [&](const std::vector<CString>& rows, const CString&, CString& chosen) {
        shown = rows;
        chosen = value;
        return true;
    };
    const CString answer = GetRelatedCustomersOrgNo("556677-8899", "eva@akeri.se");
    ResetOnlineDialogs();
    SetVelmorBackend(nullptr);

    bool known = answer.IsEmpty();
    for (const VelmorCustomer& customer : portal.customers)
        known = known || customer.guid == answer;
    FUZZ_REQUIRE(known, "the answer is none of the portal's companies");
    for (const CString& row : shown)
    {
        int tabs = 0;
        for (int i = 0; i < row.GetLength(); ++i)
            tabs += row[i] == '\t';
        FUZZ_REQUIRE(tabs == 1, "a row of the company choice has not exactly one tab");
    }
    // A value that is not a position in the list chooses nothing.
    bool isIndex = !value.IsEmpty() && value.GetLength() <= 9;
    for (int i = 0; i < value.GetLength(); ++i)
        isIndex = isIndex && value[i] >= '0' && value[i] <= '9';
    if (shown.size() > 1 && (!isIndex || atoi(value) >= static_cast<int>(shown.size())))
        FUZZ_REQUIRE(answer.IsEmpty(), "a value outside the list chose a company");

    // The trace form of an address keeps nothing after the host of a link that is neither the
    // plain page nor a local page.
    const CString site = "https://www.tovra.invalid/";
    const CString traced = MyPageAddressForTrace(address, site, "file:///opt/ardeno/MyPage/");
    const bool whole = address.Left(site.GetLength() + 9) == site + "min-sida?" ||
                       address.Left(26) == "file:///opt/ardeno/MyPage/";
    if (!whole && address.GetLength() > 0)
    {
        const int scheme = address.Find("://");
        const int hostEnd = scheme < 0 ? -1 : address.Find('/', scheme + 3);
        // The path is looked for after the host, where the trace form keeps it: the scheme and
        // the host may hold its text too ("https://x/t").
        if (hostEnd >= 0 && hostEnd + 1 < address.GetLength())
        {
            const CString path = address.Mid(hostEnd + 1);
            const CString tracedPath =
                traced.Left(hostEnd + 1) == address.Left(hostEnd + 1) ? traced.Mid(hostEnd + 1) : traced;
            FUZZ_REQUIRE(tracedPath.Find(path) < 0 || path == "…", "a link reached the trace log whole");
        }
    }
    return 0;
}
