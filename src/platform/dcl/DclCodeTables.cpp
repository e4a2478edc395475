/*
 * Builds the code tables for both directions from nothing but code lengths. For each alphabet,
 * BuildCode gives the encoder a bit pattern per symbol and the decoder a table indexed by the next
 * bits of the stream. The constructor then inverts the length ranges, so the encoder finds a match
 * length's symbol directly. Get shares one constant instance.
 */
#include "platform/dcl/DclCodeTables.h"

#include <cstddef>

namespace dcl::detail {

namespace {

// Code lengths of the literal bytes 0..255, tuned for text: space, the letters and the digits
// get the short codes.
constexpr uint8_t kLiteralCodeLengths[kLiteralSymbols] = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12, // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12, // 0x10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,  // 0x20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11, // 0x30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,  // 0x40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,  // 0x50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,  // 0x60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12, // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13, // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, // 0xF0
};

constexpr uint8_t kLengthCodeLengths[kLengthSymbols] = {
    2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7,
};

constexpr uint8_t kDistanceCodeLengths[kDistanceSymbols] = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, //  0..21
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, // 22..43
    7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,       // 44..63
};

// Assigns the canonical codes for `lengths` and fills the encoder's words and the decoder's
// look-up table of 2^peekBits entries.
template <typename Entry>
void BuildCode(const uint8_t* lengths, unsigned symbols, unsigned peekBits, CodeWord* words,
               Entry* lookup)
{
    // Codes are handed out by rising length and, within a length, by rising symbol. For the match
    // lengths, symbol 0 gets 00 and symbols 1 to 3 get 010, 011 and 100. The order of the length
    // arrays is therefore part of the format.
    unsigned code = 0;
    for (unsigned len = 1; len <= peekBits; ++len) {
        for (unsigned s = 0; s < symbols; ++s) {
            if (lengths[s] != len)
                continue;
            // Stream order: the code's top bit first, each bit inverted.
            unsigned pattern = 0;
            // Code 010 becomes 101 once inverted and is stored from bit 0 upwards, giving pattern
            // 5.
            for (unsigned i = 0; i < len; ++i)
                pattern |= (((code >> (len - 1 - i)) & 1u) ^ 1u) << i;
            words[s].pattern = static_cast<uint16_t>(pattern);
            words[s].length = static_cast<uint8_t>(len);
            // Fills every index whose low bits are this code, whatever follows it: pattern 3 of
            // length 2 goes to 3, 7, 11 and so on. An entry keeps the code length in its low four
            // bits and the symbol above: symbol 1 with length 3 is 0x13.
            for (unsigned rest = pattern; rest < (1u << peekBits); rest += 1u << len)
                lookup[rest] = static_cast<Entry>(s << 4 | len);
            ++code;
        }
        code <<= 1;
    }
}

} // namespace

// Length 3 comes before 2 and so has the shortest code. With the extra bits the ranges join
// without gaps from 2 to 519: base 10 with one bit covers 10 and 11, and base 264 with eight bits
// ends at 519, the end marker.
const uint16_t kLengthBase[kLengthSymbols] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
const uint8_t kLengthExtraBits[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

CDclCodeTables::CDclCodeTables()
{
    BuildCode(kLiteralCodeLengths, kLiteralSymbols, kLiteralPeekBits, literal, literalLookup);
    BuildCode(kLengthCodeLengths, kLengthSymbols, kLengthPeekBits, length, lengthLookup);
    BuildCode(kDistanceCodeLengths, kDistanceSymbols, kDistancePeekBits, distance,
              distanceLookup);
    for (unsigned s = 0; s < kLengthSymbols; ++s) {
        for (unsigned extra = 0; extra < (1u << kLengthExtraBits[s]); ++extra)
            lengthSymbolOf[kLengthBase[s] + extra] = static_cast<uint8_t>(s);
    }
}

const CDclCodeTables& CDclCodeTables::Get()
{
    // Built on first use; the language makes this initialization happen once, even with several
    // threads.
    static const CDclCodeTables tables;
    return tables;
}

} // namespace dcl::detail
