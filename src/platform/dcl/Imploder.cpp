// The encoder: LZ77 over a sliding input buffer with hash chains, one step of lazy matching
// and a choice between match and literals by their cost in bits under the fixed codes.
//
// Candidates of three bytes and more come from chains keyed by a hash of three bytes; for two
// bytes (which may reach only 256 bytes back) the latest position of every byte pair is kept.
// Positions in the tables are absolute positions cut to 32 bits: a candidate is only taken
// after its distance lies inside the dictionary and the data so far, and its bytes are always
// compared, so a stale or wrapped entry costs a look but never yields a wrong match.

#include "platform/dcl/Dcl.h"
#include "platform/dcl/DclCodeTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace dcl {

namespace {

using detail::CDclCodeTables;
using detail::kMaxMatch;
using detail::kMinMatch;

constexpr std::size_t kWindowBuffer = 65536;          // input held at once
constexpr std::size_t kLookahead = kMaxMatch + 2;      // a lazy step looks 1 + 518 bytes ahead
constexpr unsigned kHashBits = 15;
constexpr unsigned kChainSlots = 32768;                // > the largest dictionary
constexpr unsigned kMaxChain = 16;                     // candidates tried per position
constexpr unsigned kNiceLength = 128;                  // stop searching at a match this long
constexpr unsigned kLazyLimit = 32;                    // no second look after a match this long
constexpr unsigned kShortMatchReach = 1u << (detail::kShortMatchDistanceBits + 6);
constexpr std::size_t kOutputChunk = 16384;

struct Match
{
    unsigned length = 0;
    unsigned distance = 0;
};

// Length of the common prefix of `back` and `cur` (their first two bytes are known to be
// equal), at most `maxLength`, comparing eight bytes at a time.
std::size_t MatchLength(const uint8_t* back, const uint8_t* cur, std::size_t maxLength)
{
    std::size_t len = 2;
    while (len + 8 <= maxLength) {
        uint64_t a, b;
        std::memcpy(&a, back + len, 8);
        std::memcpy(&b, cur + len, 8);
        if (const uint64_t diff = a ^ b) {
            if constexpr (std::endian::native == std::endian::little)
                return len + (static_cast<unsigned>(std::countr_zero(diff)) >> 3);
            else
                return len + (static_cast<unsigned>(std::countl_zero(diff)) >> 3);
        }
        len += 8;
    }
    while (len < maxLength && back[len] == cur[len])
        ++len;
    return len;
}

class CImploder
{
public:
    CImploder(const ReadCallback& read, const WriteCallback& write, LiteralMode mode,
              unsigned dictionaryBits);

    Result Run();

private:
    bool Fill();
    Match FindAndInsert(uint64_t pos);
    void Insert(uint64_t pos);
    void InsertUpTo(uint64_t end);
    // Bits saved by coding `m` at buffer index `at` instead of its bytes as literals.
    int Gain(std::size_t at, const Match& m) const;

    void PutBits(uint32_t value, unsigned count);
    void PutLiteral(uint8_t byte);
    void PutMatch(const Match& m);
    bool FlushOutput();

    const ReadCallback& m_read;
    const WriteCallback& m_write;
    const LiteralMode m_mode;
    const unsigned m_dictionaryBits;
    const unsigned m_dictionarySize;
    const CDclCodeTables& m_tables;

    // Input: m_buffer[0] is the byte at absolute position m_base.
    std::vector<uint8_t> m_buffer;
    uint64_t m_base = 0;
    std::size_t m_avail = 0;
    bool m_inputDone = false;
    bool m_readAborted = false;

    std::vector<uint32_t> m_head;  // hash of three bytes -> latest position
    std::vector<uint32_t> m_chain; // position % kChainSlots -> the position before with its hash
    std::vector<uint32_t> m_pair;  // two bytes -> latest position
    uint64_t m_inserted = 0;       // positions below this are in the tables

    uint8_t m_literalCost[256];
    uint32_t m_lengthCode[detail::kEndOfStreamLength + 1]; // flag, code and extra bits
    uint8_t m_lengthCodeBits[detail::kEndOfStreamLength + 1];

    std::vector<uint8_t> m_out;
    std::size_t m_outPos = 0;
    uint64_t m_acc = 0;
    unsigned m_accBits = 0;
    bool m_writeAborted = false;
};

CImploder::CImploder(const ReadCallback& read, const WriteCallback& write, LiteralMode mode,
                     unsigned dictionaryBits)
    : m_read(read), m_write(write), m_mode(mode), m_dictionaryBits(dictionaryBits),
      m_dictionarySize(64u << dictionaryBits), m_tables(CDclCodeTables::Get()),
      m_buffer(kWindowBuffer), m_head(1u << kHashBits, 0), m_chain(kChainSlots, 0),
      m_pair(65536, 0), m_out(kOutputChunk + 16)
{
    for (unsigned b = 0; b < 256; ++b)
        m_literalCost[b] = static_cast<uint8_t>(
            1 + (mode == LiteralMode::Ascii ? m_tables.literal[b].length : 8));
    for (unsigned len = kMinMatch; len <= detail::kEndOfStreamLength; ++len) {
        const unsigned s = m_tables.lengthSymbolOf[len];
        const detail::CodeWord& code = m_tables.length[s];
        const unsigned extra = len - detail::kLengthBase[s];
        m_lengthCode[len] = 1u | uint32_t{code.pattern} << 1 | extra << (1 + code.length);
        m_lengthCodeBits[len] =
            static_cast<uint8_t>(1 + code.length + detail::kLengthExtraBits[s]);
    }
}

bool CImploder::Fill()
{
    if (m_avail == m_buffer.size())
        return true;
    while (!m_inputDone && m_avail < m_buffer.size()) {
        const std::size_t room = m_buffer.size() - m_avail;
        const std::ptrdiff_t got = m_read(m_buffer.data() + m_avail, room);
        if (got <= 0 || static_cast<std::size_t>(got) > room) {
            m_readAborted = got != 0;
            m_inputDone = true;
            break;
        }
        m_avail += static_cast<std::size_t>(got);
    }
    return !m_readAborted;
}

void CImploder::Insert(uint64_t pos)
{
    const std::size_t at = static_cast<std::size_t>(pos - m_base);
    const uint32_t pos32 = static_cast<uint32_t>(pos);
    if (at + 1 < m_avail)
        m_pair[unsigned{m_buffer[at]} << 8 | m_buffer[at + 1]] = pos32;
    if (at + 2 < m_avail) {
        const unsigned h = (unsigned{m_buffer[at]} << 10 ^ unsigned{m_buffer[at + 1]} << 5
                            ^ m_buffer[at + 2]) & ((1u << kHashBits) - 1);
        m_chain[pos32 % kChainSlots] = m_head[h];
        m_head[h] = pos32;
    }
}

void CImploder::InsertUpTo(uint64_t end)
{
    while (m_inserted < end)
        Insert(m_inserted++);
}

Match CImploder::FindAndInsert(uint64_t pos)
{
    InsertUpTo(pos);
    Match best;
    const std::size_t at = static_cast<std::size_t>(pos - m_base);
    const uint8_t* cur = m_buffer.data() + at;
    const std::size_t maxLength = std::min<std::size_t>(kMaxMatch, m_avail - at);
    // Farthest reach: the dictionary, and no further back than the first byte.
    const uint64_t reach = std::min<uint64_t>(m_dictionarySize, pos);
    const uint32_t pos32 = static_cast<uint32_t>(pos);

    if (maxLength >= 3) {
        const unsigned h = (unsigned{cur[0]} << 10 ^ unsigned{cur[1]} << 5 ^ cur[2])
                           & ((1u << kHashBits) - 1);
        uint32_t candidate = m_head[h];
        uint32_t lastDistance = 0;
        for (unsigned tries = 0; tries < kMaxChain; ++tries) {
            const uint32_t distance = pos32 - candidate;
            if (distance <= lastDistance || distance > reach)
                break;
            const uint8_t* back = cur - distance;
            if (back[best.length] == cur[best.length] && back[0] == cur[0] && back[1] == cur[1]) {
                const std::size_t len = MatchLength(back, cur, maxLength);
                if (len > best.length && len >= 3) {
                    best.length = static_cast<unsigned>(len);
                    best.distance = distance;
                    if (len >= kNiceLength || len == maxLength)
                        break;
                }
            }
            lastDistance = distance;
            candidate = m_chain[candidate % kChainSlots];
        }
    }
    if (best.length < 3 && maxLength >= 2) {
        const uint32_t distance = pos32 - m_pair[unsigned{cur[0]} << 8 | cur[1]];
        if (distance >= 1 && distance <= std::min<uint64_t>(kShortMatchReach, reach)
            && cur[-static_cast<std::ptrdiff_t>(distance)] == cur[0]
            && cur[1 - static_cast<std::ptrdiff_t>(distance)] == cur[1]) {
            best.length = 2;
            best.distance = distance;
        }
    }
    Insert(pos);
    m_inserted = pos + 1;
    return best;
}

int CImploder::Gain(std::size_t at, const Match& m) const
{
    int literals = 0;
    for (unsigned i = 0; i < m.length; ++i)
        literals += m_literalCost[m_buffer[at + i]];
    const unsigned lowBits = m.length == kMinMatch ? detail::kShortMatchDistanceBits : m_dictionaryBits;
    const unsigned symbol = (m.distance - 1) >> lowBits;
    const int cost = m_lengthCodeBits[m.length] + m_tables.distance[symbol].length + lowBits;
    return literals - cost;
}

void CImploder::PutBits(uint32_t value, unsigned count)
{
    m_acc |= uint64_t{value} << m_accBits;
    m_accBits += count;
    if (m_accBits >= 32) {
        for (int i = 0; i < 4; ++i) {
            m_out[m_outPos++] = static_cast<uint8_t>(m_acc);
            m_acc >>= 8;
        }
        m_accBits -= 32;
        if (m_outPos >= kOutputChunk)
            FlushOutput();
    }
}

void CImploder::PutLiteral(uint8_t byte)
{
    if (m_mode == LiteralMode::Ascii) {
        const detail::CodeWord& code = m_tables.literal[byte];
        PutBits(uint32_t{code.pattern} << 1, code.length + 1u);
    } else {
        PutBits(uint32_t{byte} << 1, 9);
    }
}

void CImploder::PutMatch(const Match& m)
{
    PutBits(m_lengthCode[m.length], m_lengthCodeBits[m.length]);
    if (m.length == detail::kEndOfStreamLength)
        return;
    const unsigned lowBits = m.length == kMinMatch ? detail::kShortMatchDistanceBits : m_dictionaryBits;
    const unsigned symbol = (m.distance - 1) >> lowBits;
    const unsigned low = (m.distance - 1) & ((1u << lowBits) - 1);
    const detail::CodeWord& code = m_tables.distance[symbol];
    PutBits(code.pattern | low << code.length, code.length + lowBits);
}

bool CImploder::FlushOutput()
{
    if (m_outPos > 0 && !m_writeAborted && !m_write(m_out.data(), m_outPos))
        m_writeAborted = true;
    m_outPos = 0;
    return !m_writeAborted;
}

Result CImploder::Run()
{
    PutBits(static_cast<uint32_t>(m_mode), 8);
    PutBits(m_dictionaryBits, 8);

    uint64_t pos = 0;
    Match pending;
    bool havePending = false;
    for (;;) {
        std::size_t at = static_cast<std::size_t>(pos - m_base);
        if (!m_inputDone && m_avail - at < kLookahead) {
            if (m_avail == m_buffer.size()) {
                // Slide: keep the dictionary's reach behind the current position.
                const std::size_t shift = at - kMaxDictionarySize;
                std::memmove(m_buffer.data(), m_buffer.data() + shift, m_avail - shift);
                m_base += shift;
                m_avail -= shift;
                at -= shift;
            }
            if (!Fill())
                return Result::ReadAborted;
            continue;
        }
        if (m_writeAborted)
            return Result::WriteAborted;
        if (at >= m_avail)
            break;

        Match m = havePending ? pending : FindAndInsert(pos);
        havePending = false;
        if (m.length >= kMinMatch) {
            const int gain = Gain(at, m);
            if (gain > 0) {
                if (m.length < kLazyLimit && at + 1 < m_avail) {
                    const Match next = FindAndInsert(pos + 1);
                    if (next.length >= kMinMatch && Gain(at + 1, next) > gain) {
                        PutLiteral(m_buffer[at]);
                        ++pos;
                        pending = next;
                        havePending = true;
                        continue;
                    }
                }
                PutMatch(m);
                pos += m.length;
                InsertUpTo(pos);
                continue;
            }
        }
        PutLiteral(m_buffer[at]);
        ++pos;
    }

    Match end;
    end.length = detail::kEndOfStreamLength;
    PutMatch(end);
    while (m_accBits > 0) {
        m_out[m_outPos++] = static_cast<uint8_t>(m_acc);
        m_acc >>= 8;
        m_accBits = m_accBits > 8 ? m_accBits - 8 : 0;
    }
    return FlushOutput() ? Result::Ok : Result::WriteAborted;
}

} // namespace

Result Implode(const ReadCallback& read, const WriteCallback& write, LiteralMode mode,
               unsigned dictionarySize)
{
    unsigned bits = 0;
    switch (dictionarySize) {
    case 1024: bits = 4; break;
    case 2048: bits = 5; break;
    case 4096: bits = 6; break;
    default: return Result::BadArgument;
    }
    if (mode != LiteralMode::Ascii && mode != LiteralMode::Binary)
        return Result::BadArgument;
    CImploder imploder(read, write, mode, bits);
    return imploder.Run();
}

} // namespace dcl
