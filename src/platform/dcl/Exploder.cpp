// The decoder. Input comes in through a read buffer and a 64-bit bit buffer, output collects
// in a buffer that always keeps the last 4096 bytes written, the farthest a reference can
// reach. Every read of bits checks that the bits really came from the input, so a cut stream
// ends with Truncated and never reads past what the callback delivered.

#include "platform/dcl/Dcl.h"
#include "platform/dcl/DclCodeTables.h"

#include <bit>
#include <cstring>
#include <vector>

namespace dcl {

namespace {

using detail::CDclCodeTables;

constexpr std::size_t kInputChunk = 16384;
constexpr std::size_t kOutputChunk = 65536;

class CExploder
{
public:
    CExploder(const ReadCallback& read, const WriteCallback& write, std::size_t outputLimit)
        : m_read(read), m_write(write), m_limit(outputLimit), m_tables(CDclCodeTables::Get()),
          m_in(kInputChunk), m_out(kMaxDictionarySize + kOutputChunk)
    {
    }

    ExplodeResult Run();

private:
    Result Decode();
    // Tops the bit buffer up to at least 57 bits while input lasts.
    void Refill();
    // Takes `count` (at most 16) bits; false when the input ended first.
    bool TakeBits(unsigned count, unsigned& value);
    // Decodes one symbol through a look-up table of 2^peekBits entries.
    template <typename Entry>
    bool TakeSymbol(const Entry* lookup, unsigned peekBits, unsigned& symbol);
    // The reason a read came up short: the callback's abort or the end of the stream.
    Result ShortInput() const { return m_readAborted ? Result::ReadAborted : Result::Truncated; }
    bool Flush();

    const ReadCallback& m_read;
    const WriteCallback& m_write;
    const std::size_t m_limit;
    const CDclCodeTables& m_tables;

    std::vector<uint8_t> m_in;
    std::size_t m_inPos = 0;
    std::size_t m_inEnd = 0;
    uint64_t m_delivered = 0;     // bytes the read callback gave in all
    bool m_inputDone = false;
    bool m_readAborted = false;

    uint64_t m_bits = 0;
    unsigned m_bitCount = 0;

    std::vector<uint8_t> m_out;
    std::size_t m_outPos = 0;     // next byte to produce
    std::size_t m_outFlushed = 0; // bytes before this index are already written
    uint64_t m_total = 0;         // bytes produced so far
    uint64_t m_written = 0;       // bytes handed to the write callback
};

void CExploder::Refill()
{
    while (m_bitCount <= 56) {
        if (m_inPos == m_inEnd) {
            if (m_inputDone)
                return;
            const std::ptrdiff_t got = m_read(m_in.data(), m_in.size());
            if (got <= 0 || static_cast<std::size_t>(got) > m_in.size()) {
                m_readAborted = got != 0;
                m_inputDone = true;
                return;
            }
            m_inPos = 0;
            m_inEnd = static_cast<std::size_t>(got);
            m_delivered += m_inEnd;
        }
        if (m_inEnd - m_inPos >= 8) {
            // Whole bytes that fit above the bits still held.
            uint64_t word;
            std::memcpy(&word, m_in.data() + m_inPos, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            const unsigned take = (64 - m_bitCount) >> 3;
            const unsigned filled = m_bitCount + take * 8;
            m_bits |= word << m_bitCount;
            if (filled < 64)
                m_bits &= (uint64_t{1} << filled) - 1; // keep the bits past the end zero
            m_inPos += take;
            m_bitCount = filled;
        } else {
            m_bits |= uint64_t{m_in[m_inPos++]} << m_bitCount;
            m_bitCount += 8;
        }
    }
}

bool CExploder::TakeBits(unsigned count, unsigned& value)
{
    if (m_bitCount < count) {
        Refill();
        if (m_bitCount < count)
            return false;
    }
    value = static_cast<unsigned>(m_bits & ((1u << count) - 1));
    m_bits >>= count;
    m_bitCount -= count;
    return true;
}

template <typename Entry>
bool CExploder::TakeSymbol(const Entry* lookup, unsigned peekBits, unsigned& symbol)
{
    if (m_bitCount < peekBits)
        Refill();
    // Bits above m_bitCount are zero, so a short peek near the end still finds an entry; its
    // length then tells whether the code was really there.
    const unsigned entry = lookup[m_bits & ((1u << peekBits) - 1)];
    const unsigned length = entry & 15;
    if (length > m_bitCount)
        return false;
    m_bits >>= length;
    m_bitCount -= length;
    symbol = entry >> 4;
    return true;
}

bool CExploder::Flush()
{
    if (m_outPos > m_outFlushed && !m_write(m_out.data() + m_outFlushed, m_outPos - m_outFlushed))
        return false;
    m_written += m_outPos - m_outFlushed;
    const std::size_t keep = m_outPos < kMaxDictionarySize ? m_outPos : kMaxDictionarySize;
    std::memmove(m_out.data(), m_out.data() + m_outPos - keep, keep);
    m_outPos = keep;
    m_outFlushed = keep;
    return true;
}

ExplodeResult CExploder::Run()
{
    ExplodeResult r;
    r.result = Decode();
    r.outputBytes = m_written;
    // Bytes still in the read buffer and whole bytes still in the bit buffer lie behind the
    // end marker; the bits left of its last byte are padding.
    r.inputBytes = r.result == Result::Ok ? m_delivered - (m_inEnd - m_inPos) - m_bitCount / 8 : m_delivered;
    return r;
}

Result CExploder::Decode()
{
    unsigned literalMode = 0;
    unsigned dictionaryBits = 0;
    if (!TakeBits(8, literalMode) || !TakeBits(8, dictionaryBits))
        return ShortInput();
    if (literalMode > 1 || dictionaryBits < kMinDictionaryBits || dictionaryBits > kMaxDictionaryBits)
        return Result::BadHeader;
    const bool codedLiterals = literalMode == static_cast<unsigned>(LiteralMode::Ascii);

    for (;;) {
        if (m_outPos + detail::kEndOfStreamLength > m_out.size() && !Flush())
            return Result::WriteAborted;

        unsigned isMatch = 0;
        if (!TakeBits(1, isMatch))
            return ShortInput();

        if (!isMatch) {
            unsigned literal = 0;
            const bool ok = codedLiterals
                ? TakeSymbol(m_tables.literalLookup, detail::kLiteralPeekBits, literal)
                : TakeBits(8, literal);
            if (!ok)
                return ShortInput();
            if (m_total >= m_limit)
                return Result::OutputTooLarge;
            m_out[m_outPos++] = static_cast<uint8_t>(literal);
            ++m_total;
            continue;
        }

        unsigned lengthSymbol = 0;
        unsigned extra = 0;
        if (!TakeSymbol(m_tables.lengthLookup, detail::kLengthPeekBits, lengthSymbol)
            || !TakeBits(detail::kLengthExtraBits[lengthSymbol], extra))
            return ShortInput();
        const unsigned length = detail::kLengthBase[lengthSymbol] + extra;
        if (length == detail::kEndOfStreamLength)
            break;

        unsigned distanceSymbol = 0;
        const unsigned lowBits =
            length == detail::kMinMatch ? detail::kShortMatchDistanceBits : dictionaryBits;
        unsigned low = 0;
        if (!TakeSymbol(m_tables.distanceLookup, detail::kDistancePeekBits, distanceSymbol)
            || !TakeBits(lowBits, low))
            return ShortInput();
        const std::size_t distance = (std::size_t{distanceSymbol} << lowBits) + low + 1;
        if (distance > m_total)
            return Result::DistanceTooFar;
        if (length > m_limit - m_total)
            return Result::OutputTooLarge;

        // The buffer holds the last 4096 bytes (or all so far), so the source lies inside it.
        uint8_t* dst = m_out.data() + m_outPos;
        const uint8_t* src = dst - distance;
        if (distance >= length) {
            std::memcpy(dst, src, length);
        } else {
            // An overlapping copy repeats the last `distance` bytes.
            for (unsigned i = 0; i < length; ++i)
                dst[i] = src[i];
        }
        m_outPos += length;
        m_total += length;
    }
    return Flush() ? Result::Ok : Result::WriteAborted;
}

} // namespace

ExplodeResult Explode(const ReadCallback& read, const WriteCallback& write, std::size_t outputLimit)
{
    CExploder exploder(read, write, outputLimit);
    return exploder.Run();
}

} // namespace dcl
