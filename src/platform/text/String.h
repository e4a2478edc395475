#pragma once

// CString: a text of Windows-1252 bytes with the behaviour the program's code was written
// against. Its length is its number of bytes (= characters); it may hold embedded zero bytes
// only through GetBuffer/ReleaseBuffer with an explicit length. Index arguments out of range
// are clamped, never thrown.

#include <bit>
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const char* text) { if (text) Assign(text, std::char_traits<char>::length(text)); }
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(std::string_view text) { Assign(text.data(), text.size()); }
    CString(const std::string& text) { Assign(text.data(), text.size()); }
    CString(const CString& other) { Assign(other.Data(), other.Size()); }
    CString(CString&& other) noexcept : m_word(other.m_word) { other.m_word = 0; }
    ~CString()
    {
        if (m_word && !IsInline())
            FreeBlock(reinterpret_cast<Rep*>(m_word));
    }
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept
    {
        if (this != &other) {
            if (m_word && !IsInline())
                FreeBlock(reinterpret_cast<Rep*>(m_word));
            m_word = other.m_word;
            other.m_word = 0;
        }
        return *this;
    }
    CString& operator=(const char* text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(Size()); }
    bool IsEmpty() const { return Size() == 0; }
    void Empty()
    {
        if (m_word != 0)
            SetSize(0);
    }
    // The text becomes the length bytes at text (which may hold 0 bytes), in the room it has.
    void AssignBytes(const char* text, int length) { Assign(text, length > 0 ? static_cast<size_t>(length) : 0); }

    // GetAt and operator[] answer 0 for an index outside the text; SetAt ignores one.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Searches answer the 0-based position, or -1 when absent.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Replace and Remove answer the number of replacements or removals.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    // Insert and Delete answer the new length.
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // Case conversion through the cp1252 case tables (å <-> Å, é <-> É, š <-> Š ...).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Byte-wise comparison (unsigned bytes): negative, 0 or positive.
    int Compare(const char* other) const;
    // Comparison through the cp1252 lower-case table.
    int CompareNoCase(const char* other) const;

    // Direct access to the bytes. GetBuffer(n) makes room for at least n characters and a
    // terminating zero; ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // printf-style formatting into the text (the C library's rules).
    void Format(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pattern, va_list args);
    void AppendFormat(const char* pattern, ...) __attribute__((format(printf, 2, 3)));

    operator const char*() const { return Data(); }
    const char* GetString() const { return Data(); }
    std::string str() const { return std::string(Data(), Size()); }
    std::string_view view() const { return {Data(), Size()}; }

    CString& operator+=(const CString& other) { Append(other.Data(), other.Size()); return *this; }
    CString& operator+=(const char* text) { if (text) Append(text, std::char_traits<char>::length(text)); return *this; }
    CString& operator+=(char ch) { Append(&ch, 1); return *this; }

    friend CString operator+(const CString& a, const CString& b) { CString r; r.Reserve(a.Size() + b.Size()); r += a; r += b; return r; }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b.Data()) <=> 0; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }

private:
    // The text costs one pointer's eight bytes in the objects that hold it: a text of up to six
    // bytes lives in those bytes themselves (byte 0 holds twice the length plus one, which no
    // block address has, then the bytes and a zero); a longer one in a heap block behind the
    // pointer, holding the length, the room, and the bytes followed by a zero. The empty text
    // (a null pointer) allocates nothing.
    struct Rep
    {
        uint32_t length;
        uint32_t capacity;
        char* Bytes() { return reinterpret_cast<char*>(this + 1); }
    };
    static constexpr size_t kInline = 6;

    bool IsInline() const { return (m_word & 1) != 0; }
    Rep* Block() const { return IsInline() ? nullptr : reinterpret_cast<Rep*>(m_word); }
    const char* Data() const
    {
        if (IsInline())
            return reinterpret_cast<const char*>(&m_word) + 1;
        return m_word ? reinterpret_cast<Rep*>(m_word)->Bytes() : "";
    }
    size_t Size() const
    {
        if (IsInline())
            return (m_word & 0xFF) >> 1;
        return m_word ? reinterpret_cast<Rep*>(m_word)->length : 0;
    }
    size_t Capacity() const
    {
        if (IsInline())
            return kInline;
        return m_word ? reinterpret_cast<Rep*>(m_word)->capacity : 0;
    }
    void Free();
    static void FreeBlock(Rep* rep);
    // Room for n bytes (and the zero) with the bytes kept; answers the bytes.
    char* Reserve(size_t n);
    // The length set to n within the room (the zero written after it).
    void SetLengthInRoom(size_t n);
    // The length set to n; new bytes are zero.
    void SetSize(size_t n);
    void Assign(const char* text, size_t n);
    void Append(const char* text, size_t n);
    // A heap block of the given room holding the first n bytes of text.
    static Rep* NewBlock(size_t room, const char* text, size_t n);
    char* Bytes()
    {
        if (IsInline())
            return reinterpret_cast<char*>(&m_word) + 1;
        return m_word ? reinterpret_cast<Rep*>(m_word)->Bytes() : nullptr;
    }
    int Insert(int index, std::string_view text);

    uintptr_t m_word = 0;
};

static_assert(std::endian::native == std::endian::little, "the short texts of CString rely on byte order");

// The cp1252 case tables, shared with every other case-insensitive operation of the program.
char CharUpper1252(char ch);
char CharLower1252(char ch);
// The lower-case table itself, for a loop that lowers many characters.
const unsigned char* LowerTable1252();
bool IsUpper1252(char ch);
bool IsLower1252(char ch);
// A letter of cp1252 (ASCII letters and the accented letters of 0x8A-0xFF).
bool IsAlpha1252(char ch);
// Byte comparison through the lower-case table, as CompareNoCase does.
int CompareNoCase1252(std::string_view a, std::string_view b);
// The value 0-15 of a hexadecimal digit in either case; -1 for any other character.
int HexDigitValue(char ch);
