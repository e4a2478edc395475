/*
 * Keeps registered resource texts and hands them out as lasting C strings, and holds small helpers
 * for bounded copies, postal addresses and shortened labels. RegisterCustomResource fills one
 * process-wide map; GetResourceText reads it, strips the end marker and moves the result into a
 * second map, the cache. Neither map is locked here. SplitPostalAddress deals with the country
 * prefix and leaves the digits to FormatPostalCode.
 */
#include "values/ResourceText.h"

#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kEndMarker = "##END OF FILE##";

// Resources and the cache are keyed as the original keyed them: a name, or "<n>_INTRESOURCE"
// for a number, so that a number and the name made of its digits stay apart.
CString KeyOf(const ResourceRef& ref)
{
    if (ref.name)
        return CString(ref.name);
    return StrFormat1("%d_INTRESOURCE", static_cast<int>(ref.id));
}

std::map<std::pair<std::string, std::string>, std::string>& Resources()
{
    // Built on the first call, so a registration made while other globals are still being
    // initialised finds a working map.
    static std::map<std::pair<std::string, std::string>, std::string> resources;
    return resources;
}

// The texts handed out; each lives in its own allocation so that pointers stay valid.
std::map<std::string, std::unique_ptr<CString>>& Cache()
{
    static std::map<std::string, std::unique_ptr<CString>> cache;
    return cache;
}

std::string_view WithoutEndMarker(std::string_view data)
{
    std::string_view body = data;
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n" &&
        body.substr(0, body.size() - 2).ends_with(kEndMarker))
        body.remove_suffix(2);
    if (body.ends_with(kEndMarker))
        return body.substr(0, body.size() - kEndMarker.size());
    // Without a marker the data stays whole, including a closing CR LF.
    return data;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

void RegisterCustomResource(ResourceRef name, ResourceRef type, std::string_view data)
{
    // A second registration replaces the stored bytes, but a text already in the cache keeps its
    // old content, so register before the first read.
    Resources()[{KeyOf(name).str(), KeyOf(type).str()}] = std::string(data);
}

const char* GetResourceText(void*, ResourceRef name, ResourceRef type)
{
    std::string key = KeyOf(name).str();
    auto cached = Cache().find(key);
    if (cached != Cache().end())
        return cached->second->GetString();
    auto found = Resources().find({key, KeyOf(type).str()});
    // The miss is not cached, so a resource registered later is still found.
    if (found == Resources().end())
        return "";
    std::string_view text = WithoutEndMarker(found->second);
    auto& slot = Cache()[key];
    slot = std::make_unique<CString>(text);
    return slot->GetString();
}

void ResetResourceTextsForTesting()
{
    // Pointers handed out by GetResourceText dangle after this.
    Cache().clear();
    Resources().clear();
}

int GetTabField(const char* text, int index, char* buffer, int maxChars)
{
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    if (!text || index < 0)
        return 0;
    const char* p = text;
    // An empty field still counts as a field: in "a<tab>b<tab>" index 2 returns 1 with an empty
    // buffer, and index 3 returns 0.
    for (int i = 0; i < index; ++i) {
        p = std::strchr(p, '\t');
        if (!p)
            return 0;
        ++p;
    }
    const char* end = std::strchr(p, '\t');
    size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (maxChars < 0)
        maxChars = 0;
    n = std::min(n, static_cast<size_t>(maxChars));
    std::memcpy(buffer, p, n);
    buffer[n] = '\0';
    return 1;
}

char* CopyStringBounded(char* destination, const char* source, int size)
{
    if (!destination || size <= 0)
        return destination;
    size_t n = source ? std::strlen(source) : 0;
    n = std::min(n, static_cast<size_t>(size - 1));
    // Source and destination may overlap, which memmove allows and memcpy does not.
    if (n)
        std::memmove(destination, source, n);
    destination[n] = '\0';
    return destination;
}

const char* FormatPostalCode(const char* position, CString& code)
{
    int digits = 0;
    const char* p = position;
    for (;; ++p) {
        char ch = p ? *p : '\0';
        if (ch == ' ')
            continue;
        if (IsDigit(ch)) {
            // A sixth digit is counted rather than ending the scan, so that 123456 misses the test
            // for exactly five and is not cut to 123 45.
            if (digits == 6)
                break;
            code += ch;
            if (++digits == 3)
                code += ' ';
            continue;
        }
        if (digits == 5)
            return p;
        break;
    }
    // This also drops a country prefix that SplitPostalAddress had put in code.
    code.Empty();
    return p;
}

void SplitPostalAddress(const char* line, CString& postalCode, CString& town)
{
    // A copy first: the line may be the text of one of the outputs.
    CString text(line);
    postalCode.Empty();
    town.Empty();
    const char* start = text.GetString();
    const char* firstDigit = start;
    while (*firstDigit && !IsDigit(*firstDigit)) {
        if (*firstDigit != ' ')
            postalCode += *firstDigit;
        ++firstDigit;
    }
    const char* scan = firstDigit;
    if (!postalCode.IsEmpty()) {
        bool known = false;
        for (const char* prefix : {"S", "S-", "SE", "SE-"})
            known = known || CompareNoCaseSv(postalCode, prefix) == 0;
        // For "Box 12 Lund" the letters collected are no prefix. Scanning again from the start
        // meets "B" before a digit, so the whole line becomes the town.
        if (!known) {
            postalCode.Empty();
            scan = start;
        }
    }
    const char* stop = FormatPostalCode(scan, postalCode);
    town = stop;
    if (postalCode.IsEmpty())
        town = text;
    postalCode.Trim();
    town.Trim();
}

CString EllipsizeToWidth(const std::function<int(const CString&)>& measure, CString text, int width)
{
    if (text.IsEmpty())
        return text;
    int measured = measure(text);
    while (measured >= width) {
        // The old dots come off before the next character does: "Lund" becomes "Lun...", "Lu...",
        // "L...", then "...". If even that is too wide, removing the dots leaves the empty text,
        // which ends the loop.
        if (text.Right(3) == "...")
            text = text.Left(text.GetLength() - 3);
        if (text.IsEmpty())
            break;
        text = text.Left(text.GetLength() - 1) + "...";
        measured = measure(text);
    }
    return text;
}
