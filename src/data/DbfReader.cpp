/*
 * Reads fixed-length dBase records through a single buffer, and memo texts from 512-byte blocks.
 * Open checks the header, builds the field list with its offsets and may read the first record
 * ahead; GetFieldValue then loads the wanted record, steps over deleted ones and cuts the field
 * out of the buffer. m_loadedRecord and m_filePosition tell what the buffer holds and where the
 * stream stands, so code that moves the stream or refills the buffer must keep both in step.
 */
#include "data/DbfReader.h"

#include "data/DbfFile.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr std::int64_t kMemoBlockSize = 512;

// Puts the little-endian bytes together one at a time, so neither the machine's byte order nor the
// pointer's alignment matters.
std::uint32_t ReadU32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int ReadU16(const unsigned char* p)
{
    return static_cast<int>(p[0]) | (static_cast<int>(p[1]) << 8);
}

} // namespace

CDbfReader::~CDbfReader()
{
    Close();
}

void CDbfReader::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_fileSize = 0;
    m_fields.clear();
    m_fieldOffsets.clear();
    m_record.clear();
    m_loadedRecord = -1;
    m_filePosition = -1;
    m_recordCount = 0;
    m_headerLength = 0;
    m_recordLength = 0;
}

bool CDbfReader::Open(const char* path, unsigned /*openMode*/)
{
    // Fields and offsets are appended below, so those of an earlier table must be gone first.
    Close();
    // The tables are only ever read, whatever mode the caller names.
    m_file = OpenDbaseFileForReading(path, m_fileSize);
    if (!m_file)
        return false;

    bool ok = m_fileSize >= kHeaderSize && std::fread(m_header, 1, kHeaderSize, m_file) == kHeaderSize;
    if (ok) {
        m_recordCount = ReadU32(m_header + 4);
        m_headerLength = ReadU16(m_header + 8);
        m_recordLength = ReadU16(m_header + 10);
        // A header length below the fixed part, or one the file cannot hold, is a damaged
        // table; so is a record length of 0, whose records would never end.
        ok = m_headerLength >= kHeaderSize && m_headerLength <= m_fileSize && m_recordLength > 0;
    }
    if (ok) {
        std::vector<unsigned char> descriptors(static_cast<size_t>(m_headerLength - kHeaderSize));
        ok = descriptors.empty() ||
             std::fread(descriptors.data(), 1, descriptors.size(), m_file) == descriptors.size();
        // The division drops bytes that do not fill a descriptor, such as the end mark: a header
        // length of 97 leaves 65 bytes, which is two fields and one byte over.
        const size_t count = descriptors.size() / kDescriptorSize;
        for (size_t i = 0; ok && i < count; ++i) {
            const unsigned char* d = descriptors.data() + i * kDescriptorSize;
            FieldDescriptor field;
            // At most 10 bytes are taken, so the zero-filled 11-byte name keeps its terminator.
            // FindField relies on the upper case.
            CString name(reinterpret_cast<const char*>(d), static_cast<int>(strnlen(reinterpret_cast<const char*>(d), 10)));
            name.MakeUpper();
            std::memcpy(field.name, name.GetString(), static_cast<size_t>(name.GetLength()));
            field.type = static_cast<char>(d[11]);
            field.length = d[16];
            field.decimals = d[17];
            m_fields.push_back(field);
        }
        // Byte 0 of a record is its deletion mark. With field lengths 8 and 30 the offsets are 1
        // and 9, and a third field would start at 39.
        int offset = 1;
        for (const FieldDescriptor& field : m_fields) {
            m_fieldOffsets.push_back(offset);
            offset += field.length;
        }
    }
    if (ok) {
        // The extra byte is for the NUL that ReadNextRecord writes after a full record.
        m_record.assign(static_cast<size_t>(m_recordLength) + 1, '\0');
        // The header's count only decides whether the first record is read ahead; tables whose
        // count was never updated still have their records read.
        if (m_recordCount != 0)
            ok = LoadRecord(0);
    }
    if (!ok) {
        Close();
        return false;
    }
    return true;
}

bool CDbfReader::LoadRecord(std::int64_t record)
{
    if (record == m_loadedRecord)
        return true;
    // Cleared before the read, because a failed read may have overwritten part of the buffer; the
    // old number would then vouch for the wrong bytes.
    m_loadedRecord = -1;
    // With a header of 97 bytes and records of 39, record 2 starts at 97 + 2 * 39 = 175.
    if (!ReadRecordAt(m_headerLength + record * m_recordLength))
        return false;
    m_loadedRecord = record;
    return true;
}

bool CDbfReader::ReadRecordAt(std::int64_t offset)
{
    if (!m_file || offset < 0 || offset > m_fileSize)
        return false;
    // Records read in turn need no seek: the stream is already there.
    if (offset != m_filePosition && fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        m_filePosition = -1;
        return false;
    }
    m_filePosition = offset;
    return ReadNextRecord();
}

bool CDbfReader::ReadNextRecord()
{
    if (!m_file)
        return false;
    const size_t n = static_cast<size_t>(m_recordLength);
    const size_t got = std::fread(m_record.data(), 1, n, m_file);
    m_record[got] = '\0';
    // After a short read the position counts as unknown, which makes the next ReadRecordAt seek.
    m_filePosition = got == n && m_filePosition >= 0 ? m_filePosition + static_cast<std::int64_t>(n) : -1;
    return got == n;
}

const CDbfReader::FieldDescriptor* CDbfReader::FindField(const char* name, int& offset) const
{
    // Field names are ASCII: compared without regard to case, without a copy.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const char* a = m_fields[i].name;
        const char* b = name;
        while (*a && upper(*b) == *a) {
            ++a;
            ++b;
        }
        // Both names must end together, so "KONTO" does not match "KONTONR". Of two fields with
        // the same name the first is found.
        if (*a == '\0' && *b == '\0') {
            offset = m_fieldOffsets[i];
            return &m_fields[i];
        }
    }
    return nullptr;
}

bool CDbfReader::GetFieldValue(int& record, const char* name, CString& text, char& type, int& decimals)
{
    // Set before any check, so that each early return leaves the failure values behind.
    text.Empty();
    type = 0;
    decimals = 255;
    if (!m_file)
        return false;

    if (record != -1) {
        if (record < 0 || !LoadRecord(record))
            return false;
    }
    // The stream stands just after the buffered record, so the next one is read without a seek. If
    // records 4 and 5 are deleted, asking for 4 ends with record at 6; a caller passing -1 keeps
    // its -1. The walk comes before the field lookup, so even a missing column moves the counter.
    while (m_record[0] == '*') {
        const std::int64_t next = m_loadedRecord >= 0 ? m_loadedRecord + 1 : -1;
        m_loadedRecord = -1;
        if (!ReadNextRecord())
            return false;
        m_loadedRecord = next;
        if (record != -1)
            ++record;
    }

    int offset = 0;
    const FieldDescriptor* field = name ? FindField(name, offset) : nullptr;
    if (!field)
        return false;
    // A descriptor that reaches past the record belongs to a damaged table.
    if (offset + field->length > m_recordLength)
        return false;
    const char* start = m_record.data() + offset;
    // Fields lie side by side with no separator, so the length bounds the text; a NUL inside the
    // field ends it earlier.
    CString value(start, static_cast<int>(strnlen(start, static_cast<size_t>(field->length))));
    value.Trim();
    text = value;
    type = field->type;
    decimals = field->decimals;
    return true;
}

bool CDbfReader::GetFieldValue(int& record, const char* name, CString& text)
{
    char type = 0;
    int decimals = 0;
    return GetFieldValue(record, name, text, type, decimals);
}

bool CDbtMemoFile::Open(const char* path, bool lengthCountsHeader)
{
    Close();
    m_file = OpenDbaseFileForReading(path, m_fileSize);
    m_lengthCountsHeader = lengthCountsHeader;
    return m_file != nullptr;
}

void CDbtMemoFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_fileSize = 0;
}

CDbtMemoFile::Result CDbtMemoFile::Read(int block, CString& text)
{
    text.Empty();
    if (!m_file || block < 0)
        return MemoDamaged;
    // Block 3 starts at byte 1536 and its text at 1544. The 64-bit product keeps high block
    // numbers from overflowing.
    const std::int64_t start = static_cast<std::int64_t>(block) * kMemoBlockSize;
    unsigned char header[8];
    if (start + 8 > m_fileSize || fseeko(m_file, static_cast<off_t>(start), SEEK_SET) != 0 ||
        std::fread(header, 1, 8, m_file) != 8)
        return MemoDamaged;
    std::int64_t length = ReadU32(header + 4);
    // A stored length of 108 then means 100 bytes of text; one below 8 would turn negative.
    if (m_lengthCountsHeader) {
        if (length < 8)
            return MemoDamaged;
        length -= 8;
    }
    // The stored length is bounded by the file: a length past its end is damage, not a
    // reason to allocate whatever it says.
    if (start + 8 + length > m_fileSize)
        return MemoDamaged;
    // The spare zero byte ends the text when the block holds no NUL of its own.
    std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
    if (std::fread(bytes.data(), 1, static_cast<size_t>(length), m_file) != static_cast<size_t>(length))
        return MemoDamaged;
    text = CString(bytes.data());
    return MemoRead;
}

namespace {

// The memo text of a block up to its first NUL, or "" for anything the file cannot hold.
CString ReadMemoText(const char* path, int block)
{
    CDbtMemoFile memo;
    CString text;
    // The result of Read can be dropped, since damage leaves the text empty. The length is taken
    // as that of the text alone.
    if (memo.Open(path, false))
        memo.Read(block, text);
    return text;
}

} // namespace

CString ReadDbtMemo(const char* path, int block)
{
    CString text = ReadMemoText(path, block);
    text.Trim();
    return text;
}

CString ReadDbtMemoRightTrimmed(const char* path, int block)
{
    CString text = ReadMemoText(path, block);
    text.TrimRight();
    return text;
}
