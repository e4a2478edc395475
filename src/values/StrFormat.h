#pragma once

// The typed formatting engine: printf-like patterns whose arguments carry their type.
//
//   StrFormat2("Konto %s saknar saldo %D", name, date)
//   StrFormatRes1(847, path)
//   StrFormatPairs2("%s", name, "\t%E", amount)
//
// Each argument travels in a CPFContainer, built implicitly from what the caller passes. The
// C++ type of the argument picks its tag:
//
//   int, unsigned int (and so the 32-bit DWORD and uint32_t)   tag 0
//   short                                                      tag 2
//   unsigned short                                             tag 3
//   char, signed char                                          tag 5
//   unsigned char                                              tag 6
//   const char*, CString (and the bound text values)           tag 7
//   any typed value (a CPFormatBaseClass)                      tag 8
//
// bool counts as an int (0 or 1). Tag 1 (a 32-bit long) holds the same 32 bits as tag 0 and formats the same; on this platform
// every 32-bit integer type is an int, so nothing builds it implicitly. long, unsigned long
// (size_t), long long and double do not compile as arguments: on this platform they are 64
// bits wide, and the engine's integer conversions are 32-bit. Cast such a value to int or
// unsigned where it is known to fit, or format it as a typed value.
//
// A conversion spec that does not suit its argument gives "###"; the worst mismatches are also
// written to the trace log. Nothing is ever shown to the user.

#include "platform/text/String.h"
#include "values/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

class CPFContainer
{
public:
    enum Tag : int32_t {
        TagInt = 0,
        TagLong = 1,
        TagShort = 2,
        TagUShort = 3,
        TagDouble = 4,
        TagChar = 5,
        TagUChar = 6,
        TagText = 7,
        TagValue = 8,
    };

    CPFContainer(int value) : m_tag(TagInt) { m_value.i = value; }
    CPFContainer(unsigned int value) : m_tag(TagInt) { m_value.i = static_cast<int32_t>(value); }
    CPFContainer(short value) : m_tag(TagShort) { m_value.s = value; }
    CPFContainer(unsigned short value) : m_tag(TagUShort) { m_value.s = static_cast<int16_t>(value); }
    CPFContainer(char value) : m_tag(TagChar) { m_value.c = value; }
    CPFContainer(signed char value) : m_tag(TagChar) { m_value.c = static_cast<char>(value); }
    CPFContainer(unsigned char value) : m_tag(TagUChar) { m_value.c = static_cast<char>(value); }
    CPFContainer(const char* text) : m_tag(TagText), m_text(text) {}
    CPFContainer(const CString& text) : m_tag(TagText), m_text(text) {}
    // The value must live until the formatting call returns; the holder does not own it.
    CPFContainer(const CPFormatBaseClass& value) : m_tag(TagValue) { m_value.p = &value; }

    // 64-bit integers and doubles have no tag of their own; see above.
    CPFContainer(long) = delete;
    CPFContainer(unsigned long) = delete;
    CPFContainer(long long) = delete;
    CPFContainer(unsigned long long) = delete;
    CPFContainer(double) = delete;
    CPFContainer(float) = delete;
    CPFContainer(std::nullptr_t) : m_tag(TagText) {}

    CPFContainer(const CPFContainer&) = default;
    CPFContainer& operator=(const CPFContainer&) = default;
    virtual ~CPFContainer() = default;

    // The holders of the other tags, built explicitly.
    static CPFContainer CPFContainerFromText(const char* text) { return CPFContainer(text); }
    static CPFContainer CPFContainerFromValue(const CString& text) { return CPFContainer(text); }
    static CPFContainer FromLong(int32_t value);
    static CPFContainer FromDouble(double value);

    // Formats the held value for one conversion spec ("%" to the letter), keeps the text and
    // becomes a text holder; returns the text's length.
    virtual int GetFormattedLength(const char* spec);
    virtual CString GetFormattedText() const { return m_text; }

    int GetTag() const { return m_tag; }

private:
    CPFContainer() = default;
    int Fail();
    int Store(CString text);
    int FormatInteger(const char* spec, int length, char letter, char prefix, int32_t value);

    int32_t m_tag = TagText;
    CString m_text;
    union {
        int32_t i;
        int16_t s;
        double d;
        char c;
        const CPFormatBaseClass* p;
    } m_value{};
};

// The longest conversion spec, "%" and letter included.
inline constexpr int kMaxFormatSpec = 28;

// Builds result from the pattern and count holders (args[count] is null); returns result.
CString FormatTypedArgs(CString& result, const char* pattern, CPFContainer** args, int count);
// Copies the spec at the cursor (a "%") into spec (30 bytes) and moves the cursor past its
// letter; a spec longer than kMaxFormatSpec gives an empty spec and leaves the cursor.
void ExtractFormatSpec(const char*& cursor, char* spec);
// Appends one mismatch report to the trace log.
void ReportFormatError(int line, const char* message);

// ---- Entry points -------------------------------------------------------------------------------

namespace strformat_detail {

inline const char* PieceText(const char* piece) { return piece ? piece : ""; }

template <class... A>
CString Format(const char* pattern, const A&... args)
{
    CPFContainer holders[] = {args...};
    CPFContainer* pointers[sizeof...(A) + 1];
    for (size_t i = 0; i < sizeof...(A); ++i)
        pointers[i] = &holders[i];
    pointers[sizeof...(A)] = nullptr;
    CString result;
    return FormatTypedArgs(result, pattern, pointers, static_cast<int>(sizeof...(A)));
}

CString LoadPattern(unsigned id);

template <class Tuple, size_t... I>
CString Pairs(const Tuple& t, const char* end, std::index_sequence<I...>)
{
    CString pattern;
    ((pattern += PieceText(std::get<2 * I>(t))), ...);
    pattern += PieceText(end);
    return Format(pattern, std::get<2 * I + 1>(t)...);
}

} // namespace strformat_detail

template <class... A>
CString StrFormat(const char* pattern, const A&... args)
{
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 31, "StrFormat takes 1 to 31 arguments");
    return strformat_detail::Format(pattern, args...);
}

template <class... A>
CString StrFormatRes(unsigned id, const A&... args)
{
    return StrFormat(strformat_detail::LoadPattern(id), args...);
}

// piece1, a1, piece2, a2, ...: the pieces joined form the pattern; a null piece is empty.
template <class... A>
CString StrFormatPairs(const A&... args)
{
    static_assert(sizeof...(A) % 2 == 0, "StrFormatPairs takes pieces and arguments in pairs");
    return strformat_detail::Pairs(std::forward_as_tuple(args...), nullptr,
                                   std::make_index_sequence<sizeof...(A) / 2>());
}

// piece1, a1, ..., pieceN, aN, pieceN+1.
template <class... A>
CString StrFormatPairsEnd(const A&... args)
{
    static_assert(sizeof...(A) % 2 == 1, "StrFormatPairsEnd takes pairs and a closing piece");
    auto all = std::forward_as_tuple(args...);
    return strformat_detail::Pairs(all, std::get<sizeof...(A) - 1>(all),
                                   std::make_index_sequence<sizeof...(A) / 2>());
}

// The numbered names the program calls: StrFormat1 ... StrFormat31, StrFormatRes1 ...
// StrFormatRes31, StrFormatPairs2 ... StrFormatPairs20, StrFormatPairsEnd1 ...
// StrFormatPairsEnd19. The number is the count of typed arguments.
#define ARDENO_STRFORMAT_N(N)                                                                      \
    template <class... A>                                                                          \
        requires(sizeof...(A) == N)                                                                \
    CString StrFormat##N(const char* pattern, const A&... args)                                    \
    {                                                                                              \
        return StrFormat(pattern, args...);                                                        \
    }                                                                                              \
    template <class... A>                                                                          \
        requires(sizeof...(A) == N)                                                                \
    CString StrFormatRes##N(unsigned id, const A&... args)                                         \
    {                                                                                              \
        return StrFormatRes(id, args...);                                                          \
    }
#define ARDENO_STRFORMAT_PAIRS_N(N)                                                                \
    template <class... A>                                                                          \
        requires(sizeof...(A) == 2 * N)                                                            \
    CString StrFormatPairs##N(const A&... args)                                                    \
    {                                                                                              \
        return StrFormatPairs(args...);                                                            \
    }
#define ARDENO_STRFORMAT_PAIRS_END_N(N)                                                            \
    template <class... A>                                                                          \
        requires(sizeof...(A) == 2 * N + 1)                                                        \
    CString StrFormatPairsEnd##N(const A&... args)                                                 \
    {                                                                                              \
        return StrFormatPairsEnd(args...);                                                         \
    }

ARDENO_STRFORMAT_N(1)
ARDENO_STRFORMAT_N(2)
ARDENO_STRFORMAT_N(3)
ARDENO_STRFORMAT_N(4)
ARDENO_STRFORMAT_N(5)
ARDENO_STRFORMAT_N(6)
ARDENO_STRFORMAT_N(7)
ARDENO_STRFORMAT_N(8)
ARDENO_STRFORMAT_N(9)
ARDENO_STRFORMAT_N(10)
ARDENO_STRFORMAT_N(11)
ARDENO_STRFORMAT_N(12)
ARDENO_STRFORMAT_N(13)
ARDENO_STRFORMAT_N(14)
ARDENO_STRFORMAT_N(15)
ARDENO_STRFORMAT_N(16)
ARDENO_STRFORMAT_N(17)
ARDENO_STRFORMAT_N(18)
ARDENO_STRFORMAT_N(19)
ARDENO_STRFORMAT_N(20)
ARDENO_STRFORMAT_N(21)
ARDENO_STRFORMAT_N(22)
ARDENO_STRFORMAT_N(23)
ARDENO_STRFORMAT_N(24)
ARDENO_STRFORMAT_N(25)
ARDENO_STRFORMAT_N(26)
ARDENO_STRFORMAT_N(27)
ARDENO_STRFORMAT_N(28)
ARDENO_STRFORMAT_N(29)
ARDENO_STRFORMAT_N(30)
ARDENO_STRFORMAT_N(31)

ARDENO_STRFORMAT_PAIRS_N(2)
ARDENO_STRFORMAT_PAIRS_N(3)
ARDENO_STRFORMAT_PAIRS_N(4)
ARDENO_STRFORMAT_PAIRS_N(5)
ARDENO_STRFORMAT_PAIRS_N(6)
ARDENO_STRFORMAT_PAIRS_N(7)
ARDENO_STRFORMAT_PAIRS_N(8)
ARDENO_STRFORMAT_PAIRS_N(9)
ARDENO_STRFORMAT_PAIRS_N(10)
ARDENO_STRFORMAT_PAIRS_N(11)
ARDENO_STRFORMAT_PAIRS_N(12)
ARDENO_STRFORMAT_PAIRS_N(13)
ARDENO_STRFORMAT_PAIRS_N(14)
ARDENO_STRFORMAT_PAIRS_N(15)
ARDENO_STRFORMAT_PAIRS_N(16)
ARDENO_STRFORMAT_PAIRS_N(17)
ARDENO_STRFORMAT_PAIRS_N(18)
ARDENO_STRFORMAT_PAIRS_N(19)
ARDENO_STRFORMAT_PAIRS_N(20)

ARDENO_STRFORMAT_PAIRS_END_N(1)
ARDENO_STRFORMAT_PAIRS_END_N(2)
ARDENO_STRFORMAT_PAIRS_END_N(3)
ARDENO_STRFORMAT_PAIRS_END_N(4)
ARDENO_STRFORMAT_PAIRS_END_N(5)
ARDENO_STRFORMAT_PAIRS_END_N(6)
ARDENO_STRFORMAT_PAIRS_END_N(7)
ARDENO_STRFORMAT_PAIRS_END_N(8)
ARDENO_STRFORMAT_PAIRS_END_N(9)
ARDENO_STRFORMAT_PAIRS_END_N(10)
ARDENO_STRFORMAT_PAIRS_END_N(11)
ARDENO_STRFORMAT_PAIRS_END_N(12)
ARDENO_STRFORMAT_PAIRS_END_N(13)
ARDENO_STRFORMAT_PAIRS_END_N(14)
ARDENO_STRFORMAT_PAIRS_END_N(15)
ARDENO_STRFORMAT_PAIRS_END_N(16)
ARDENO_STRFORMAT_PAIRS_END_N(17)
ARDENO_STRFORMAT_PAIRS_END_N(18)
ARDENO_STRFORMAT_PAIRS_END_N(19)

#undef ARDENO_STRFORMAT_N
#undef ARDENO_STRFORMAT_PAIRS_N
#undef ARDENO_STRFORMAT_PAIRS_END_N
