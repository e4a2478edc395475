#pragma once

// Byte helpers of the schedule section: a reader that never reads beyond the end of the record
// it reads, and a writer that assembles a record in memory. Little-endian throughout.

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

class CPCacheFile;

class CBlkRecordReader
{
public:
    CBlkRecordReader(CPCacheFile& file, uint64_t end) : m_file(file), m_end(end) {}

    // Bytes left before the end of the record (0 when the file is past it).
    uint64_t Left() const;
    // False, reading nothing, when n bytes are not left; false when the file fails.
    bool Bytes(void* out, uint64_t n);
    bool U16(unsigned& v);
    bool S16(int& v);
    bool S32(int& v);
    bool U8(unsigned& v);
    CPCacheFile& File() { return m_file; }

private:
    CPCacheFile& m_file;
    uint64_t m_end;
};

class CBlkRecordWriter
{
public:
    void U8(unsigned v) { m_bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(unsigned v);
    void S16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void S32(int v);
    void Zeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
    void Bytes(const void* data, size_t n);
    // u16 L, then the text and its terminating zero (L counts the zero).
    void CountedText(const CString& text);
    const std::vector<uint8_t>& Data() const { return m_bytes; }
    bool WriteTo(CPCacheFile& file) const;

private:
    std::vector<uint8_t> m_bytes;
};

// Reads a little-endian value at p.
inline int ReadLE16(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}
inline int ReadLE32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// Writes a little-endian value at p.
inline void WriteLE16(uint8_t* p, int v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(static_cast<unsigned>(v) >> 8);
}
inline void WriteLE32(uint8_t* p, int v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(u >> (8 * i));
}
