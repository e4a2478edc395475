/*
 * Keeps the file's bytes in a vector beside a separate position, which Seek may place beyond the
 * end.
 */
#include "schedules/framework/MemoryFile.h"

#include <algorithm>
#include <cstring>

unsigned CMemoryFile::Read(void* buffer, unsigned count)
{
    // A position beyond the end leaves 0 bytes; the bare unsigned subtraction would wrap to a huge
    // count.
    const uint64_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const uint64_t n = std::min<uint64_t>(count, left);
    if (n > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<size_t>(n));
    m_position += n;
    return static_cast<unsigned>(n);
}

bool CMemoryFile::Write(const void* buffer, unsigned count)
{
    if (count == 0)
        return true;
    const uint64_t end = m_position + count;
    // Growing also zero-fills any gap: 2 bytes written at position 10 of a 4-byte file make 12
    // bytes, with 4 to 9 zero.
    if (end > m_bytes.size())
        m_bytes.resize(static_cast<size_t>(end));
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
    return true;
}

uint64_t CMemoryFile::Seek(int64_t offset, unsigned from)
{
    int64_t base = 0;
    if (from == current)
        base = static_cast<int64_t>(m_position);
    else if (from == end)
        base = static_cast<int64_t>(m_bytes.size());
    else if (from != begin)
        return Failed();
    // A failed seek leaves the position where it was. From the end of 10 bytes, -4 gives 6 and -11
    // fails.
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return Failed();
    m_position = static_cast<uint64_t>(target);
    return m_position;
}

bool CMemoryFile::SetLength(uint64_t length)
{
    m_bytes.resize(static_cast<size_t>(length));
    m_position = std::min<uint64_t>(m_position, length);
    return true;
}

uint64_t CMemoryFile::Failed()
{
    m_bError = true;
    return kBadPosition;
}
