/*
 * Keeps a cp1252 text in one word, m_word, and edits it byte by byte. Zero is the empty text, an
 * odd word holds up to six bytes in itself, and any other value points to a heap block that
 * carries its own length and room. Assign, Append, Reserve and SetSize move a text between these
 * forms. Edits that shorten it or keep its length work in place, while inserting and replacing
 * strings build the result apart and hand it to Assign. The case functions and the case-blind
 * comparison share one pair of tables.
 */
#include "platform/text/String.h"

#include "platform/text/BlockPool.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <cstring>
#include <vector>

namespace {

// Plain char may be signed, and å (0xE5) would then index a table at -27; the cast brings it into
// 0 to 255.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Both tables start as the identity, so a byte without a case partner maps to itself. The
// predicates below rely on this: they test whether a lookup changes the byte.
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
        // The capital lies 32 below, as with å 0xE5 and Å 0xC5. The loop ends at 0xFE because 0xFF
        // minus 32 is 0xDF, the ß, so ÿ is paired separately below.
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) // the division sign has no case
                pair(c, c - 32);
        pair(0x9A, 0x8A); // š Š
        pair(0x9C, 0x8C); // œ Œ
        pair(0x9E, 0x8E); // ž Ž
        pair(0xFF, 0x9F); // ÿ Ÿ
    }
};

// Built at the first call, so constructors of static objects can already use the case functions.
const CaseTables& Tables()
{
    static const CaseTables t;
    return t;
}

// strchr also finds the zero that ends the set, hence the test of ch: a zero byte belongs to no
// set. A null set has no members, so SpanIncluding then gives an empty text and SpanExcluding the
// whole one.
bool InSet(char ch, const char* set)
{
    return set && ch != '\0' && std::strchr(set, ch) != nullptr;
}

} // namespace

char CharUpper1252(char ch) { return static_cast<char>(Tables().upper[U(ch)]); }
char CharLower1252(char ch) { return static_cast<char>(Tables().lower[U(ch)]); }
const unsigned char* LowerTable1252() { return Tables().lower; }
bool IsUpper1252(char ch) { return Tables().lower[U(ch)] != U(ch); }
// ß has no capital in cp1252 and maps to itself in the tables, so it is named here.
bool IsLower1252(char ch) { return Tables().upper[U(ch)] != U(ch) || U(ch) == 0xDF; }
// Adds the letters that have no partner in the tables: ß, ª (0xAA), º (0xBA) and ƒ (0x83). The
// last three are letters, yet neither upper nor lower case to the functions above.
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

// The order is that of the lowered bytes, not of a language's alphabet: 'A' counts as 0x61 and
// sorts after '_' (0x5F), though its own byte 0x41 lies before it. When one text begins the other,
// the shorter comes first.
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

// ---- the block ------------------------------------------------------------------------------

// Blocks of short texts come from the small-block pools (a closing holds a million texts of
// seven to twenty bytes); the room of such a block is its whole class, so that the room tells
// where the block came from.
void CString::FreeBlock(Rep* rep)
{
    if (!rep)
        return;
    // Must be the same sum as in NewBlock, because the size alone decides between pool and heap. A
    // capacity changed after allocation would send the block back to the wrong place.
    const size_t bytes = sizeof(Rep) + rep->capacity + 1;
    if (bytes <= kSmallBlockMax)
        ReleaseSmallBlock(rep, bytes);
    else
        std::free(rep);
}

// Leaves the valid empty text. The bytes are gone afterwards, so callers that still need them copy
// them first.
void CString::Free()
{
    if (!IsInline())
        FreeBlock(reinterpret_cast<Rep*>(m_word));
    m_word = 0;
}

// Needs n no larger than room. It leaves m_word alone: the caller frees the old storage and then
// stores the new block.
CString::Rep* CString::NewBlock(size_t room, const char* text, size_t n)
{
    // GetLength answers an int, so a larger room is refused before anything is allocated or
    // changed.
    if (room > static_cast<size_t>(INT32_MAX))
        throw std::length_error("CString");
    Rep* rep;
    // With the 8-byte header, a text of 7 characters asks for 8 + 7 + 1 = 16 bytes.
    if (sizeof(Rep) + room + 1 <= kSmallBlockMax) {
        room = SmallBlockRoom(sizeof(Rep) + room + 1) - sizeof(Rep) - 1;
        rep = static_cast<Rep*>(AllocateSmallBlock(sizeof(Rep) + room + 1));
    } else {
        rep = static_cast<Rep*>(std::malloc(sizeof(Rep) + room + 1));
        if (!rep)
            throw std::bad_alloc();
    }
    rep->length = static_cast<uint32_t>(n);
    rep->capacity = static_cast<uint32_t>(room);
    if (n)
        std::memcpy(rep->Bytes(), text, n);
    rep->Bytes()[n] = '\0';
    return rep;
}

// Answers null when n is 0 and the text has no storage. Growing moves the bytes, so a pointer
// taken earlier must not be used afterwards.
char* CString::Reserve(size_t n)
{
    if (n <= Capacity())
        return Bytes();
    if (m_word == 0 && n <= kInline) {
        m_word = 1; // the empty short text
        return Bytes();
    }
    const size_t old = Size();
    // Growth by half again, so that texts built by appending stay linear.
    Rep* rep = NewBlock(std::max(n, old + old / 2), Data(), old);
    // Comes after the copy, since Data() read from the old storage, which may be m_word itself.
    Free();
    m_word = reinterpret_cast<uintptr_t>(rep);
    return rep->Bytes();
}

// Needs n within Capacity() and a word other than zero, as the empty form has no place for a
// length or a final zero.
void CString::SetLengthInRoom(size_t n)
{
    if (IsInline()) {
        // Replaces the lowest byte and keeps the characters in the bytes above it. A length of 3
        // is stored as 3 * 2 + 1 = 7.
        m_word = (m_word & ~uintptr_t{0xFF}) | (n << 1) | 1;
    } else {
        reinterpret_cast<Rep*>(m_word)->length = static_cast<uint32_t>(n);
    }
    Bytes()[n] = '\0';
}

// Shrinking keeps the room, so a text that is filled again later need not allocate.
void CString::SetSize(size_t n)
{
    if (n == 0 && m_word == 0)
        return;
    const size_t old = Size();
    char* bytes = Reserve(n);
    if (n > old)
        std::memset(bytes + old, 0, n - old);
    SetLengthInRoom(n);
}

void CString::Assign(const char* text, size_t n)
{
    // Storage that is large enough is reused, even a big block for a short text. memmove permits
    // overlap, as when a text is assigned its own tail.
    if (m_word != 0 && n <= Capacity()) {
        std::memmove(Bytes(), text, n);
        SetLengthInRoom(n);
    } else if (n == 0) {
        return;
    } else if (n <= kInline) {
        // Built apart first: the text may lie in this one.
        uintptr_t word = (n << 1) | 1;
        // In little-endian order the length byte comes first in memory, so the characters start
        // one byte on. The bytes left over are zero and end the text.
        std::memcpy(reinterpret_cast<char*>(&word) + 1, text, n);
        Free();
        m_word = word;
    } else {
        // A fresh block of the exact size: the text may lie in the old one.
        Rep* rep = NewBlock(n, text, n);
        Free();
        m_word = reinterpret_cast<uintptr_t>(rep);
    }
}

// An inline text of 4 bytes given 3 more passes the six that fit, so it gets a block for max(7, 6)
// = 7. A full block of 20 given one more asks for max(21, 30) = 30, which spares the next appends
// an allocation.
void CString::Append(const char* text, size_t n)
{
    if (n == 0)
        return;
    const size_t old = Size();
    if (old + n <= Capacity()) {
        std::memmove(Bytes() + old, text, n);
        SetLengthInRoom(old + n);
    } else if (m_word == 0 && n <= kInline) {
        Assign(text, n);
    } else {
        // The text may lie in the old room: the new block is filled before the old is freed.
        Rep* rep = NewBlock(std::max(old + n, old + old / 2), Data(), old);
        std::memcpy(rep->Bytes() + old, text, n);
        rep->Bytes()[old + n] = '\0';
        rep->length = static_cast<uint32_t>(old + n);
        Free();
        m_word = reinterpret_cast<uintptr_t>(rep);
    }
}

// ---- the text ----------------------------------------------------------------------------

CString::CString(const char* text, int length)
{
    // Copies exactly length bytes, zero bytes included, without looking for an end.
    if (text && length > 0)
        Assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0) {
        SetSize(static_cast<size_t>(repeat));
        std::memset(Bytes(), static_cast<unsigned char>(ch), static_cast<size_t>(repeat));
    }
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.Data(), other.Size());
    return *this;
}

CString& CString::operator=(const char* text)
{
    if (text)
        Assign(text, std::strlen(text));
    else
        SetSize(0);
    return *this;
}

CString& CString::operator=(char ch)
{
    Assign(&ch, 1);
    return *this;
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return '\0';
    return Data()[index];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        Bytes()[index] = ch;
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(Data(), count);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is clamped before count because the upper bound of count depends on it. On "abcdef",
    // Mid(4, 10) keeps first at 4, cuts count to 2 and gives "ef".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(Data() + first, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(Data() + (GetLength() - count), count);
}

CString CString::SpanIncluding(const char* set) const
{
    int i = 0;
    while (i < GetLength() && InSet(Data()[i], set))
        ++i;
    return Left(i);
}

CString CString::SpanExcluding(const char* set) const
{
    int i = 0;
    while (i < GetLength() && !InSet(Data()[i], set))
        ++i;
    return Left(i);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = view().find(ch, static_cast<size_t>(start));
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, start may equal the length: an empty sub is then found
    // there, while any other gives -1.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t p = view().find(sub, static_cast<size_t>(start));
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = view().rfind(ch);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    size_t p = view().find_first_of(set);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    if (from == to)
        return 0;
    // Null for an empty text, but Size() is then 0 and the loop does not run.
    char* bytes = Bytes();
    for (size_t i = 0; i < Size(); ++i)
        if (bytes[i] == from) {
            bytes[i] = to;
            ++n;
        }
    return n;
}

// Matches are taken left to right without overlap, and inserted text is not searched again:
// replacing "aa" by "b" in "aaa" gives "ba" and answers 1. A null to deletes the matches.
int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string_view f(from), t(to ? to : ""), in = view();
    std::string out;
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = in.find(f, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(in, pos, hit - pos);
        out.append(t);
        pos = hit + f.size();
        ++n;
    }
    if (n) {
        out.append(in.substr(pos));
        // Assigned after the last read of in, f and t, as they may be views of this text's own
        // bytes.
        Assign(out.data(), out.size());
    }
    return n;
}

int CString::Remove(char ch)
{
    char* bytes = Bytes();
    const size_t before = Size();
    // Moves the kept bytes to the front in their order; SetSize then cuts off the remainder.
    size_t kept = static_cast<size_t>(std::remove(bytes, bytes + before, ch) - bytes);
    if (bytes)
        SetSize(kept);
    return static_cast<int>(before - kept);
}

int CString::Insert(int index, char ch)
{
    return Insert(index, std::string_view(&ch, 1));
}

int CString::Insert(int index, const char* text)
{
    if (text)
        Insert(index, std::string_view(text));
    return GetLength();
}

int CString::Insert(int index, std::string_view text)
{
    index = std::clamp(index, 0, GetLength());
    if (!text.empty()) {
        // Joined in a separate string, because text may point into this one. An index below 0 puts
        // it in front, one past the end behind.
        std::string joined(view().substr(0, static_cast<size_t>(index)));
        joined.append(text);
        joined.append(view().substr(static_cast<size_t>(index)));
        Assign(joined.data(), joined.size());
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // Count is not reduced along with a negative index: Delete(-2, 3) removes the first three
    // characters.
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength()) {
        count = std::min(count, GetLength() - index);
        char* bytes = Bytes();
        // Closes the gap before the length is cut. For "abcdef" and Delete(1, 2) the three bytes
        // "def" move to position 1, giving "adef".
        std::memmove(bytes + index, bytes + index + count, Size() - static_cast<size_t>(index + count));
        SetSize(Size() - static_cast<size_t>(count));
    }
    return GetLength();
}

// The no-break space of cp1252 (0xA0) is not among these, so plain trimming leaves it.
static const char kWhite[] = " \t\r\n\v\f";

// The end goes first, which leaves TrimLeft fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kWhite); }
CString& CString::TrimRight() { return TrimRight(kWhite); }

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < Size() && Data()[i] == ch)
        ++i;
    // One Delete for the whole run moves the remainder once instead of once per character.
    if (i)
        Delete(0, static_cast<int>(i));
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    size_t i = 0;
    // InSet rejects zero bytes, so an embedded zero stops the trimming here and in TrimRight.
    while (i < Size() && InSet(Data()[i], set))
        ++i;
    if (i)
        Delete(0, static_cast<int>(i));
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t n = Size();
    while (n > 0 && Data()[n - 1] == ch)
        --n;
    if (n != Size())
        SetSize(n);
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t n = Size();
    while (n > 0 && InSet(Data()[n - 1], set))
        --n;
    if (n != Size())
        SetSize(n);
    return *this;
}

// Works in place because a cp1252 capital is one byte too; the length cannot change, and ß stays
// as it is.
CString& CString::MakeUpper()
{
    char* bytes = Bytes();
    for (size_t i = 0; i < Size(); ++i)
        bytes[i] = CharUpper1252(bytes[i]);
    return *this;
}

CString& CString::MakeLower()
{
    char* bytes = Bytes();
    for (size_t i = 0; i < Size(); ++i)
        bytes[i] = CharLower1252(bytes[i]);
    return *this;
}

CString& CString::MakeReverse()
{
    char* bytes = Bytes();
    if (bytes)
        std::reverse(bytes, bytes + Size());
    return *this;
}

// Bytes are compared unsigned, so å (0xE5) sorts after 'z'. The other text ends at its first zero
// byte, while this one counts in full.
int CString::Compare(const char* other) const
{
    std::string_view a = view(), b(other ? other : "");
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return U(a[i]) < U(b[i]) ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CString::CompareNoCase(const char* other) const
{
    return CompareNoCase1252(view(), other ? other : "");
}

char* CString::GetBuffer(int minLength)
{
    // The room beyond the text is zero-filled; ReleaseBuffer fixes the length. An empty text
    // gets a block too, so that the answer is always writable (at least the zero byte).
    // Room for fifteen bytes at the least, as callers of the text class have always had.
    Reserve(std::max<size_t>(static_cast<size_t>(std::max(minLength, 0)), 15));
    // The length becomes minLength until ReleaseBuffer: after GetBuffer(100) on "abc" it is 100,
    // with zeros behind the "abc". If the caller then copies in "hello", ReleaseBuffer() finds the
    // zero at 5.
    if (minLength > GetLength())
        SetSize(static_cast<size_t>(minLength));
    return Bytes();
}

// Cuts a longer text as well as extending a shorter one; the bytes up to the new length are kept
// and added ones are zero.
char* CString::GetBufferSetLength(int length)
{
    Reserve(std::max<size_t>(static_cast<size_t>(std::max(length, 0)), 15));
    SetSize(static_cast<size_t>(std::max(length, 0)));
    return Bytes();
}

// Can shorten the text but not lengthen it: the zero is sought within the present length, and a
// newLength beyond it is ignored.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        size_t z = view().find('\0');
        if (z != std::string_view::npos)
            SetSize(z);
    } else if (static_cast<size_t>(newLength) <= Size()) {
        SetSize(static_cast<size_t>(newLength));
    }
}

void CString::FormatV(const char* pattern, va_list args)
{
    if (!pattern) {
        SetSize(0);
        return;
    }
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (n < 0) {
        SetSize(0);
        return;
    }
    // Formatted apart from this text, since an argument may be its own bytes, as in
    // s.Format("%s!", s.GetString()). The extra byte takes the final zero.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), pattern, args);
    Assign(buf.data(), static_cast<size_t>(n));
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
    // Built separately, so the arguments may refer to the text that is being extended.
    CString tail;
    va_list args;
    va_start(args, pattern);
    tail.FormatV(pattern, args);
    va_end(args);
    *this += tail;
}
