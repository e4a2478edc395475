#pragma once

// The bytes of a backup container, shared by the writer and the readers of CPBackup.
//
// A container is one or more volume files. Each volume starts with a 29-byte header:
//   word kind, dword version (200), qword index offset (0 except in the volume where "HI"
//   begins), 14 stamp digits yyyymmddhhmmss and a NUL.
// Then records follow without padding:
//   "HM"                          a module starts (its name is in the index)
//   "HS" name                     a submodule
//   "HF" name ctime mtime attr size [length data]   a file entry and its data
//   "HI" count {name volume offset compressed}      the index, after the last module
// A name is a counted string: a dword length that includes the NUL, then the bytes and the
// NUL. Compressed file data carries the number of its bytes in the volume; when it goes on in
// the next volume, that volume's header is followed by "CF" and the count it carries there.
// Versions 100 to 199 have the same records with every qword field a dword.
//
// Names inside a container are stored with "\" between their parts, whatever system made
// them; the helpers below convert them to and from the paths of the program.

#include "platform/os/FileSystem.h"
#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Time.h"

#include <cstdint>
#include <vector>

// Tags: two ASCII letters as stored, read as a little-endian word.
constexpr uint16_t kBackupTagModule = 0x4D48;    // "HM"
constexpr uint16_t kBackupTagSubmodule = 0x5348; // "HS"
constexpr uint16_t kBackupTagFile = 0x4648;      // "HF"
constexpr uint16_t kBackupTagIndex = 0x4948;     // "HI"
constexpr uint16_t kBackupTagContinued = 0x4643; // "CF"

constexpr uint16_t kDefaultBackupKind = 0x4265;
constexpr uint32_t kBackupVersion = 200;
constexpr uint32_t kOldestBackupVersion = 100;
constexpr unsigned kBackupHeaderSize = 29;
constexpr unsigned kBackupIndexFieldOffset = 6; // position of the index offset in a header
constexpr unsigned kBackupTimeTextSize = 15;    // 14 characters and a NUL

// Module names of the info pairs: mark, TAB, key, TAB, value.
constexpr const char* kBackupInfoMark = "^~iNfO~^";
// Before and after the name of a file that a restore has unpacked and not yet renamed.
constexpr const char* kBackupTempMark = "~PBTMP~";
constexpr int kBackupTempMarkLength = 7;
constexpr const char* kDefaultVolumePrefix = "DN";

// ---- Record bytes --------------------------------------------------------------------------------

// Collects the bytes of one record so that it reaches the file in one write.
class CPBackupRecord
{
public:
    void Tag(uint16_t tag) { U16(tag); }
    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    // A dword length counting the NUL, the text, the NUL.
    void Counted(const CString& text);
    void Bytes(const void* data, size_t count);

    const uint8_t* Data() const { return m_bytes.data(); }
    unsigned Size() const { return static_cast<unsigned>(m_bytes.size()); }
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

// ---- The content check ----------------------------------------------------------------------------

constexpr const char* kBackupContentCheckKey = "KONTROLL";

// FNV-1a over 64 bits: a text goes in with its terminating NUL, so that names never run into
// each other or into the bytes that follow.
class CBackupContentHash
{
public:
    void Add(const void* data, size_t count)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < count; ++i) {
            m_value ^= bytes[i];
            m_value *= 0x100000001B3ull;
        }
    }
    void AddText(const CString& text) { Add(text.GetString(), static_cast<size_t>(text.GetLength()) + 1); }
    uint64_t Value() const { return m_value; }
    void Reset() { m_value = 0xCBF29CE484222325ull; }

private:
    uint64_t m_value = 0xCBF29CE484222325ull;
};

CString FormatBackupContentHash(uint64_t value);

// ---- Time texts ----------------------------------------------------------------------------------

// The 14 characters of a file time in local time (yyyymmddhhmmss); a time that cannot be
// turned into local time gives "00000-01-01-01", as the format has always stored it.
CString FormatBackupFileTime(const FILETIME& time);
// The 14 characters of a date and a time (the stamp of a volume header).
CString FormatBackupStamp(const CPDate& date, const CPTime& time);
// The file time of a stored time text: the date from the first 8 characters (today when it is
// no date of 1900 or later), the time from the last 6 (midnight when it is no time).
FILETIME ParseBackupFileTime(const char* text);

// ---- Info entries --------------------------------------------------------------------------------

// True when the part of the name before the first TAB is exactly the info mark.
bool IsBackupInfoName(const char* moduleName);
CString MakeBackupInfoName(const CString& key, const CString& value);
// The text between the first and the second TAB.
CString GetBackupInfoKey(const CString& moduleName);
// The text after the second TAB; the whole name when it has no second TAB.
CString GetBackupInfoValue(const CString& moduleName);

// ---- Names ---------------------------------------------------------------------------------------

// True when a file name ends in the temporary mark (without regard to case).
bool IsBackupTempName(const char* name);
// The name without the temporary mark at its end and, when it has one, at its start.
CString FinalNameOfBackupTemp(const CString& name);
// A stored relative name as a path part for a base folder of the given form, and back.
CString StoredNameToPath(const CString& stored, bool windowsForm);
CString PathToStoredName(const CString& relative);
// True when a stored name stays inside the folder it is restored to: not empty, no leading
// separator, no drive or ":" anywhere, no ".." part, and a file name (not ".") at its end.
bool IsSafeStoredName(const CString& name);
// True for the default prefix followed by nothing but digits ("DN1", "dn07"): a restore would
// take such a container name for a volume of a container named "DN".
bool IsReservedVolumePrefix(const CString& prefix);
