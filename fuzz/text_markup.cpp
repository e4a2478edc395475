// Text markup: the codes of every group read without fault and end inside the text; a link's
// address that may be opened is an http, https or mailto address without control characters;
// an outside value made safe for markup holds no brace and shows as written.

#include "FuzzSupport.h"

#include "print/TextMarkup.h"

namespace {

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

void CheckApproved(const CString& address)
{
    for (int i = 0; i < address.GetLength(); ++i)
        FUZZ_REQUIRE(static_cast<unsigned char>(address[i]) >= 0x20 && address[i] != 0x7F,
                     "an approved address holds no control character: " + Str(address));
    const CString lower = CString(address).MakeLower();
    FUZZ_REQUIRE(lower.Left(7) == "http://" || lower.Left(8) == "https://" || lower.Left(7) == "mailto:",
                 "an approved address is a web or mail address: " + Str(address));
}

// The address a link opens is approved as it stands, and so is an address approved unchanged.
void CheckAddress(const CString& name)
{
    const CString address = LinkAddressFromName(name);
    if (IsOpenableLinkAddress(address))
        CheckApproved(address);
    const CString opened = OpenableLinkAddress(address);
    if (!opened.IsEmpty())
    {
        FUZZ_REQUIRE(IsOpenableLinkAddress(opened), "the address opened is the address checked: " + Str(opened));
        CheckApproved(opened);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CMarkupEnvironment env;
    CTextMarkupReader reader(env);
    for (int open = 0; open < text.GetLength(); ++open)
    {
        if (text[open] != '{')
            continue;
        CTextRunStyle style;
        const int used = reader.ParseCodes(text, open, text.GetLength() - 1, style);
        FUZZ_REQUIRE(used >= 1 && open + used <= text.GetLength(), "the codes end inside the text");
        if (style.m_linkKind == 'L')
            CheckAddress(style.m_linkName);
    }
    CheckAddress(text);

    // Values are texts up to their first zero.
    const CString value(text.GetString());
    const CString safe = EscapeMarkupValue(value);
    FUZZ_REQUIRE(safe.Find('{') < 0 && safe.Find('}') < 0, "a value made safe holds no brace");
    CString shown = UnescapeMarkupBraces(safe);
    shown.Replace("&&", "&");
    CString expected = value;
    expected.Replace(CString(kMarkupOpenBrace, 1), "{");
    expected.Replace(CString(kMarkupCloseBrace, 1), "}");
    FUZZ_REQUIRE(shown == expected, "a value made safe shows as written");
    return 0;
}
