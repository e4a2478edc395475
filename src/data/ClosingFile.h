#pragma once

// The closing file "BlkData.bin" in the closing folder's "bin" subfolder: a header with the
// settings of the closing data, then the sections of the other stores (chart of accounts,
// closing transactions, vouchers, action lists, schedule tree, schedules, company data,
// tax-return check list). The writer always writes format version 133; the reader takes every
// version from 4 on.
//
// Saving writes "~BlkData.tmp" and renames it over "BlkData.bin", so that the previous
// closing survives any failure of the save. Reading checks every count against what the file
// can hold; a damaged or truncated file fails the open and changes nothing on disk.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>
#include <string>

class CPCacheFile;

constexpr int kClosingFormatVersion = 133;
// 133: the version the writer writes and the highest the reader accepts.
int CurrentFormatVersion();

// The record framing of the schedule section: each schedule instance is one record of the
// marker 0x12345678, u16 1, u16 type index (0 to 133), u16 1, a u32 length that counts itself
// and the data, then the data the schedule writes. The section ends with the marker, u16 1 and
// u16 0xFFFF.
constexpr unsigned kScheduleRecordMarker = 0x12345678u;
constexpr unsigned kScheduleSectionEnd = 0xFFFFu;
constexpr int kMaxScheduleTypeIndex = 133;

// Writes one record; writeData writes the schedule's data. False when it fails or the stream
// has an error.
bool WriteScheduleRecord(CPCacheFile& file, int typeIndex, const std::function<bool(CPCacheFile&)>& writeData);
void WriteScheduleSectionEnd(CPCacheFile& file);
// One record of the schedule section as the reader meets it.
struct ScheduleRecordInfo
{
    int typeCode = 0;   // as stored, a signed 16-bit value
    uint64_t start = 0; // the record's first byte (its marker; below level 13 its type code)
    bool framed = false; // level 13 and higher: the record carries its length
    uint64_t end = 0;   // framed: the first byte after the record; otherwise the file's end
};
// Reads the records of the schedule section of a file of the given format level: from level
// 13 on the framed records above; below it, records of a signed 16-bit type code followed
// directly by the data, -1 ending the section. readRecord is called with the file at the
// record's data; a framed record is left at its end whatever readRecord read. False for a
// damaged framing (a bad marker or version, a length that does not fit the file, a missing
// end) and when readRecord answers false (reading stops there).
bool ReadScheduleRecords(CPCacheFile& file, int level,
                         const std::function<bool(CPCacheFile&, const ScheduleRecordInfo&)>& readRecord);
// Reads records up to the section end. readData is called with the type index and the length
// of the record's data, the file at the data's start; it may read less than the record holds
// (the rest is skipped) but not more. False for a damaged framing, a record that does not fit
// the file, or a readData that fails.
bool ReadScheduleSection(CPCacheFile& file, const std::function<bool(CPCacheFile&, int typeIndex, uint32_t length)>& readData);

struct ClosingReadParams
{
    CPCacheFile* file = nullptr;
    bool interactive = false; // may ask about converting older files
    bool silent = false;      // no message for a newer file, nor for a failed read
    bool acceptNewer = false; // accept files above version 133: the header only, never saved
    CString closingName;
    int* versionOut = nullptr;
    bool probe = false; // the magic and the version only
    CString companyFolder;
    bool exportMode = false;
    bool headerOnly = false; // stop after item 3, mark the closing open, never saved over
    // Out: a message about the failure has been shown (or would have been, when silent).
    bool* messageShownOut = nullptr;
    // Out, for silent callers: the text of the failure that was not shown.
    CString* messageOut = nullptr;
};

// While a closing file is read from its folder, a section reader that finds its part damaged
// hands its text here instead of showing it: the failed open then shows it once, with the file,
// the closing and what to do. Outside such a read the reader shows it itself (false).
bool KeepSectionFailureText(const CString& text);

// The reader's text of a failure (the string id) with the closing file, its closing and what the
// user can do, when the file is read from a closing folder.
CString DamagedClosingFileText(unsigned readerTextId);
// A failure of the read: shown, or for a silent read kept in messageOut (when given).
void ReportClosingReadFailure(const ClosingReadParams& params, const CString& text);

// Results of ReadClosingFile.
enum : int {
    CLOSINGREAD_OK = 0,
    CLOSINGREAD_FAILED = -1,
    CLOSINGREAD_NEWER = -999,
    CLOSINGREAD_NOT_OPENED = 1,
};

// Reads the header (the first part of ReadClosingFile): 0 when the rest may be read (or after
// a probe or a header-only read), -1 for a file that is not a closing file, -999 for a newer
// one, 1 when the file may not be opened in this version.
int ReadClosingHeader(ClosingReadParams& params);
// Reads the sections after the header, in the order of the file's version; false when one is
// damaged. Sections whose store is not registered are kept as bytes.
bool ReadClosingSections(CPCacheFile& file, int version);
// The whole read: header, sections, the closing marked open. A failure resets the closing and
// shows "Kan inte läsa datafilen." (unless silent).
int ReadClosingFile(ClosingReadParams& params);
// Reads only the version (the file is rewound afterwards); versionOut gets -1 when nothing
// could be read.
int ProbeClosingFile(CPCacheFile& file, int* versionOut);

// Writes the header and every section; true when all succeeded and the stream has no error.
// A write started while another one runs fails.
bool WriteClosingFile(CPCacheFile& file);
// Saves the open closing into its folder ("bin/BlkData.bin" and the files saved with it).
bool SaveClosingFile();

// Test seam: the rename that puts the finished temporary file in place (native paths). Null
// restores the real rename.
void SetClosingRenameForTesting(std::function<bool(const std::string& from, const std::string& to)> rename);
