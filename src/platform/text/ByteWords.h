#pragma once

// Tests on eight bytes of a text at once, for the scans that pass over long runs of plain
// characters: each answers whether any byte of the word is of a kind, never which one. And the
// writers of those long runs' lines into room made for them ahead.

#include <charconv>
#include <cstdint>
#include <cstring>

namespace bytewords {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;

// The eight bytes from p, in memory order.
inline uint64_t Load(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// A byte of the word is zero.
constexpr bool HasZeroByte(uint64_t word)
{
    return ((word - kOnes) & ~word & kHigh) != 0;
}

// A byte of the word is c.
constexpr bool HasByte(uint64_t word, unsigned char c)
{
    return HasZeroByte(word ^ (kOnes * c));
}

// A byte of the word is below n, for n up to 0x80 (a byte with its top bit set is not).
constexpr bool HasByteBelow(uint64_t word, unsigned char n)
{
    return ((word - kOnes * n) & ~word & kHigh) != 0;
}

// A literal's bytes at to, which has room for them; the end of them.
template <size_t N>
char* Put(char* to, const char (&literal)[N])
{
    std::memcpy(to, literal, N - 1);
    return to + N - 1;
}

// The number's digits at to, which has room for eleven; the end of them.
inline char* PutInt(char* to, int value)
{
    return std::to_chars(to, to + 11, value).ptr;
}

} // namespace bytewords
