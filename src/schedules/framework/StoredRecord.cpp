/*
 * Reads and assembles records as little-endian bytes. The typed reads go through
 * CBlkRecordReader::Bytes, which checks the end of the record and the state of the file, so a
 * failed read leaves the caller's value unchanged. The writer collects its bytes in memory, and
 * WriteTo hands them to the file in one write.
 */
#include "schedules/framework/StoredRecord.h"

#include "system/CacheFile.h"

uint64_t CBlkRecordReader::Left() const
{
    const uint64_t pos = m_file.GetPosition();
    // At or past the end the answer is 0; the unsigned subtraction would otherwise wrap to a huge
    // count.
    return pos == CFile::kBadPosition || pos >= m_end ? 0 : m_end - pos;
}

bool CBlkRecordReader::Bytes(void* out, uint64_t n)
{
    if (n > Left() || !m_file.IsOk())
        return false;
    if (n == 0)
        return true;
    return m_file.Read(out, static_cast<unsigned>(n)) == n && m_file.IsOk();
}

bool CBlkRecordReader::U16(unsigned& v)
{
    uint8_t b[2];
    if (!Bytes(b, 2))
        return false;
    // The bytes 34 12 (hex) give 0x1234.
    v = static_cast<unsigned>(b[0] | b[1] << 8);
    return true;
}

bool CBlkRecordReader::S16(int& v)
{
    uint8_t b[2];
    if (!Bytes(b, 2))
        return false;
    v = ReadLE16(b);
    return true;
}

bool CBlkRecordReader::S32(int& v)
{
    uint8_t b[4];
    if (!Bytes(b, 4))
        return false;
    v = ReadLE32(b);
    return true;
}

bool CBlkRecordReader::U8(unsigned& v)
{
    uint8_t b = 0;
    if (!Bytes(&b, 1))
        return false;
    v = b;
    return true;
}

void CBlkRecordWriter::U16(unsigned v)
{
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void CBlkRecordWriter::S32(int v)
{
    uint8_t b[4];
    WriteLE32(b, v);
    Bytes(b, 4);
}

void CBlkRecordWriter::Bytes(const void* data, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void CBlkRecordWriter::CountedText(const CString& text)
{
    // "AB" is stored as 03 00 41 42 00: the length 3 counts the closing zero.
    U16(static_cast<unsigned>(text.GetLength() + 1));
    Bytes(text.GetString(), static_cast<size_t>(text.GetLength()));
    U8(0);
}

bool CBlkRecordWriter::WriteTo(CPCacheFile& file) const
{
    if (m_bytes.empty())
        return file.IsOk();
    return file.Write(m_bytes.data(), static_cast<unsigned>(m_bytes.size())) && file.IsOk();
}
