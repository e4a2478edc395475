/*
 * Keeps a text in step with its control. Assignments and AppendWithComma change the base CString
 * and then refresh the control, while SetFromText and SetFromInt change the base alone, so no
 * updating flag is needed.
 */
#include "values/DString.h"

#include <cstring>

CDString& CDString::operator=(const CString& text)
{
    CString::operator=(text);
    RefreshCtrl();
    return *this;
}

void CDString::AppendWithComma(const CString& text)
{
    if (text.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = text;
        return;
    }
    // The base operators are used so that the control is refreshed once, after the whole text is
    // in place: "a" and "b" give "a, b".
    CString::operator+=(", ");
    CString::operator+=(text);
    RefreshCtrl();
}

CDString& CDString::operator=(const char* text)
{
    CString::operator=(text ? text : "");
    RefreshCtrl();
    return *this;
}

CDString& CDString::operator=(const CDString& other)
{
    return *this = other.Str();
}

CString CDString::GetText(int) const
{
    return Str();
}

int CDString::GetInt(int) const
{
    if (IsEmpty())
        return -1;
    // Codes above 127 come out negative: byte 0xE5 gives -27.
    return static_cast<signed char>(GetAt(0));
}

void CDString::SetFromText(const CString& text)
{
    CString::operator=(text);
}

void CDString::SetFromInt(int value)
{
    // Higher bits are dropped: 321 (0x141) gives "A", and 256 gives the empty text.
    char c = static_cast<char>(value & 0xFF);
    if (c == 0)
        Empty();
    else
        CString::operator=(CString(c));
}

bool CDString::ReadField(const char* name)
{
    // Read into a temporary, so a failed read leaves the value and the control as they were.
    CString text;
    if (!ReadTextValue(name, text))
        return false;
    *this = text;
    return true;
}

// Str() selects the CString operators; without it these would call themselves.
CString operator+(const CDString& a, const CDString& b) { return a.Str() + b.Str(); }
CString operator+(const CDString& a, const CString& b) { return a.Str() + b; }
CString operator+(const CString& a, const CDString& b) { return a + b.Str(); }
CString operator+(const CDString& a, char b) { return a.Str() + b; }
CString operator+(char a, const CDString& b) { return a + b.Str(); }
CString operator+(const CDString& a, const char* b) { return a.Str() + b; }
CString operator+(const char* a, const CDString& b) { return a + b.Str(); }

bool operator==(const CDString& a, const CDString& b) { return a.Str() == b.Str(); }
bool operator==(const CDString& a, const CString& b) { return a.Str() == b; }
bool operator==(const CString& a, const CDString& b) { return a == b.Str(); }
// The null test must come first, as strcmp may not be given a null pointer.
bool operator==(const CDString& a, const char* b) { return b && std::strcmp(a.GetString(), b) == 0; }
bool operator==(const char* a, const CDString& b) { return b == a; }
