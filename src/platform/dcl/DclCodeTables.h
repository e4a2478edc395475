#pragma once

// The fixed Huffman codes of the compressed format, prepared once for both directions.
//
// The codes are canonical (shortest first, equal lengths in symbol order) and travel with the
// first code bit first and every bit inverted. The encoder gets each code as the bit pattern to
// put into the stream low bit first; the decoder gets tables indexed by the next bits of the
// stream (first bit lowest), so that one look-up yields a symbol and its length.

#include <cstdint>

namespace dcl::detail {

constexpr unsigned kLiteralSymbols = 256;
constexpr unsigned kLengthSymbols = 16;
constexpr unsigned kDistanceSymbols = 64;

constexpr unsigned kLiteralPeekBits = 13;  // the longest literal code
constexpr unsigned kLengthPeekBits = 7;    // the longest length code
constexpr unsigned kDistancePeekBits = 8;  // the longest distance code

constexpr unsigned kMinMatch = 2;
constexpr unsigned kMaxMatch = 518;
constexpr unsigned kEndOfStreamLength = 519;
constexpr unsigned kShortMatchDistanceBits = 2; // a match of length 2 reaches 256 bytes back

extern const uint16_t kLengthBase[kLengthSymbols];
extern const uint8_t kLengthExtraBits[kLengthSymbols];

struct CodeWord
{
    uint16_t pattern = 0; // the bits in stream order, first bit lowest
    uint8_t length = 0;
};

class CDclCodeTables
{
public:
    static const CDclCodeTables& Get();

    CodeWord literal[kLiteralSymbols];
    CodeWord length[kLengthSymbols];
    CodeWord distance[kDistanceSymbols];

    // Decoding: entry = symbol << 4 | code length.
    uint16_t literalLookup[1u << kLiteralPeekBits];
    uint8_t lengthLookup[1u << kLengthPeekBits];
    uint16_t distanceLookup[1u << kDistancePeekBits];

    // The length symbol of every match length 2..519 (519 is the end marker).
    uint8_t lengthSymbolOf[kEndOfStreamLength + 1];

private:
    CDclCodeTables();
};

} // namespace dcl::detail
