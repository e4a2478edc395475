#include "platform/text/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

unsigned char U(char c) { return static_cast<unsigned char>(c); }

struct CaseTables
{
    unsigned char upper[256];
    unsigned char lower[256];
    CaseTables()
    {
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [this](int lo, int up) {
            upper[lo] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(lo);
        };
        for (int c = 'a'; c <= 'z'; ++c)
            pair(c, c - 32);
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) // the division sign has no case
                pair(c, c - 32);
        pair(0x9A, 0x8A); // š Š
        pair(0x9C, 0x8C); // œ Œ
        pair(0x9E, 0x8E); // ž Ž
        pair(0xFF, 0x9F); // ÿ Ÿ
    }
};

const CaseTables& Tables()
{
    static const CaseTables t;
    return t;
}

bool InSet(char ch, const char* set)
{
    return set && ch != '\0' && std::strchr(set, ch) != nullptr;
}

} // namespace

char CharUpper1252(char ch) { return static_cast<char>(Tables().upper[U(ch)]); }
char CharLower1252(char ch) { return static_cast<char>(Tables().lower[U(ch)]); }
bool IsUpper1252(char ch) { return Tables().lower[U(ch)] != U(ch); }
bool IsLower1252(char ch) { return Tables().upper[U(ch)] != U(ch) || U(ch) == 0xDF; }
bool IsAlpha1252(char ch)
{
    unsigned char c = U(ch);
    return Tables().upper[c] != c || Tables().lower[c] != c || c == 0xDF || c == 0xAA || c == 0xBA || c == 0x83;
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

int CompareNoCase1252(std::string_view a, std::string_view b)
{
    const CaseTables& t = Tables();
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = t.lower[U(a[i])], cb = t.lower[U(b[i])];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

CString::CString(const char* text, int length)
{
    if (text && length > 0)
        m_s.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_s.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text)
{
    m_s = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_s[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    int i = 0;
    while (i < GetLength() && InSet(m_s[static_cast<size_t>(i)], set))
        ++i;
    return Left(i);
}

CString CString::SpanExcluding(const char* set) const
{
    int i = 0;
    while (i < GetLength() && !InSet(m_s[static_cast<size_t>(i)], set))
        ++i;
    return Left(i);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    size_t p = m_s.find_first_of(set);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    if (from == to)
        return 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string_view f(from), t(to ? to : "");
    std::string out;
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_s.find(f, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out.append(t);
        pos = hit + f.size();
        ++n;
    }
    if (n) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_s.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength()) {
        count = std::min(count, GetLength() - index);
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
}

static const char kWhite[] = " \t\r\n\v\f";

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kWhite); }
CString& CString::TrimRight() { return TrimRight(kWhite); }

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch)
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    while (!m_s.empty() && InSet(m_s.back(), set))
        m_s.pop_back();
    return *this;
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = CharUpper1252(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = CharLower1252(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

int CString::Compare(const char* other) const
{
    std::string_view b(other ? other : "");
    size_t n = std::min(m_s.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (m_s[i] != b[i])
            return U(m_s[i]) < U(b[i]) ? -1 : 1;
    if (m_s.size() == b.size())
        return 0;
    return m_s.size() < b.size() ? -1 : 1;
}

int CString::CompareNoCase(const char* other) const
{
    return CompareNoCase1252(m_s, other ? other : "");
}

char* CString::GetBuffer(int minLength)
{
    // The room beyond the text is zero-filled; ReleaseBuffer fixes the length.
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        size_t z = m_s.find('\0');
        if (z != std::string::npos)
            m_s.resize(z);
    } else if (static_cast<size_t>(newLength) <= m_s.size()) {
        m_s.resize(static_cast<size_t>(newLength));
    }
}

void CString::FormatV(const char* pattern, va_list args)
{
    if (!pattern) {
        m_s.clear();
        return;
    }
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), pattern, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    FormatV(pattern, args);
    va_end(args);
}

void CString::AppendFormat(const char* pattern, ...)
{
    CString tail;
    va_list args;
    va_start(args, pattern);
    tail.FormatV(pattern, args);
    va_end(args);
    m_s += tail.m_s;
}
