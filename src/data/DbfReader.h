#pragma once

// Read-only access to the dBase tables of older closings and of the per-company lists: a .DBF
// file of fixed-length records and, for long texts, a .DBT memo file of 512-byte blocks.
//
// Every value is answered as the text stored in the table, trimmed of white space; the reader
// converts no code page (it tells which one the table declares) and does not interpret the
// field types. Every length and offset the
// file declares is checked against the file itself, so a damaged table reads as a shorter (or
// empty) table, never as a crash or an outsized allocation.

#include "platform/text/String.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CDbfReader
{
public:
    // The open modes callers pass; the reader always opens the file for reading only.
    enum : unsigned {
        modeRead = 0x0000,
        shareDenyNone = 0x0040,
    };

    struct FieldDescriptor
    {
        char name[11] = {};   // upper case, NUL-terminated
        char type = 0;
        int length = 0;       // 0 to 255
        int decimals = 0;     // 0 to 255
    };

    CDbfReader() = default;
    CDbfReader(const CDbfReader&) = delete;
    CDbfReader& operator=(const CDbfReader&) = delete;
    virtual ~CDbfReader();

    // True when the table is open and its header and field descriptors are read. False for a
    // missing or unreadable file and for a header that the file cannot hold (shorter than 32
    // bytes, a header length below 32 or past the end of the file, a record length of 0).
    bool Open(const char* path, unsigned openMode = modeRead);
    bool IsOpen() const { return m_file != nullptr; }

    // The text of the field `name` (any case) of record `record`, or of the record already in
    // the buffer when `record` is -1. Deleted records ("*") are stepped over and `record` moves
    // with them. False, with an empty text, type 0 and decimals 255, when the record cannot be
    // read (past the end of the file), the table has no such field, or the field reaches past
    // the end of its record.
    bool GetFieldValue(int& record, const char* name, CString& text, char& type, int& decimals);
    bool GetFieldValue(int& record, const char* name, CString& text);

    // The record count of the header (the table may hold more or fewer records).
    std::uint32_t GetHeaderRecordCount() const { return m_recordCount; }
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldDescriptor& GetField(int index) const { return m_fields[static_cast<size_t>(index)]; }

    // The table's language driver (header byte 29) names Windows ANSI (0x03 or 0x57): its
    // texts are cp1252. Every other value, 0 included, stands for the OEM code page.
    bool IsAnsiCodePage() const { return m_header[29] == 0x03 || m_header[29] == 0x57; }
    // A dBase IV table with memos (version 0x8B), whose memo blocks count their own 8-byte
    // header in the stored length.
    bool HasDbaseFourMemos() const { return m_header[0] == 0x8B; }

    // Closes the file; a closed reader answers false to every read.
    void Close();

private:
    // Places record `record` in the buffer (read once while the fields of one record are asked).
    bool LoadRecord(std::int64_t record);
    bool ReadRecordAt(std::int64_t offset);
    bool ReadNextRecord();
    const FieldDescriptor* FindField(const char* name, int& offset) const;

    std::FILE* m_file = nullptr;
    std::int64_t m_fileSize = 0;
    unsigned char m_header[32] = {};
    std::uint32_t m_recordCount = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
    std::vector<FieldDescriptor> m_fields;
    // Offset of every field in the record.
    std::vector<int> m_fieldOffsets;
    // Record length + 1 bytes, NUL-terminated after every read.
    std::vector<char> m_record;
    // The record in the buffer (-1 none) and the file position after it.
    std::int64_t m_loadedRecord = -1;
    std::int64_t m_filePosition = -1;
};

// A memo file (.DBT) opened once for the reads of one table. Texts are read up to their first
// NUL and never past the end of the file.
class CDbtMemoFile
{
public:
    enum Result { MemoRead, MemoDamaged };

    CDbtMemoFile() = default;
    CDbtMemoFile(const CDbtMemoFile&) = delete;
    CDbtMemoFile& operator=(const CDbtMemoFile&) = delete;
    ~CDbtMemoFile() { Close(); }

    // lengthCountsHeader: the dBase IV layout, in which a block's stored length counts the 8
    // bytes of its header; otherwise the length counts the text alone. False when the file does
    // not open.
    bool Open(const char* path, bool lengthCountsHeader);
    bool IsOpen() const { return m_file != nullptr; }
    // The text of block `block`. MemoDamaged, with an empty text, when the block or the length
    // it declares runs past the end of the file or the block is negative.
    Result Read(int block, CString& text);
    void Close();

private:
    std::FILE* m_file = nullptr;
    std::int64_t m_fileSize = 0;
    bool m_lengthCountsHeader = false;
};

// The text of memo block `block` of a .DBT file, up to its first NUL and trimmed at both ends;
// "" when the file does not open, the block lies outside the file or its stored length reaches
// past the end of the file.
CString ReadDbtMemo(const char* path, int block);
// The same, trimmed at the right end only.
CString ReadDbtMemoRightTrimmed(const char* path, int block);
