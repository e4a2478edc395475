#pragma once

// CPFileFind: the program's one way of listing the files of a folder.
//
//   CPFileFind find;
//   if (find.FindFile(CombinePath(folder, "*.*")))
//       while (find.FindNextFile()) { ... find.GetFileName() ... }
//
// Stepping returns true for every match including the last one (the match is read ahead), the
// root has no trailing separator, the time getters fill the program's own date and time values,
// and GetLength gives the low 32 bits of the size. Matches come in alphabetical order without
// regard to case, "." and ".." first; a symbolic link is listed as a plain entry, never as a
// folder. Another thread may use its own CPFileFind objects.

#include "platform/os/FileSystem.h"
#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Time.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPFileFind
{
public:
    CPFileFind();
    virtual ~CPFileFind();
    CPFileFind(const CPFileFind&) = delete;
    CPFileFind& operator=(const CPFileFind&) = delete;

    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFileURL() const;
    virtual CString GetRoot() const;
    virtual bool GetLastWriteTime(CPDate& date, CPTime& time) const;
    virtual bool GetLastWriteTime(FILETIME* time) const;
    virtual bool GetLastAccessTime(CPDate& date, CPTime& time) const;
    virtual bool GetLastAccessTime(FILETIME* time) const;
    virtual bool GetCreationTime(CPDate& date, CPTime& time) const;
    virtual bool GetCreationTime(FILETIME* time) const;
    virtual bool MatchesMask(uint32_t mask) const;
    virtual bool IsDots() const;
    // Starts a search; a null pattern means "*.*". False with the system error in place (the
    // search's own, ERROR_BAD_ARGUMENTS for a too long pattern, ERROR_INVALID_NAME when the full
    // path cannot be formed).
    virtual bool FindFile(const char* pattern = nullptr);
    virtual bool FindNextFile();
    virtual void CloseContext();

    void Close();
    uint32_t GetLength() const;

    bool IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    bool IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    bool IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    bool IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    bool IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    bool IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    bool IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    bool IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }

private:
    bool TimeValues(const FILETIME FindData::*which, CPDate& date, CPTime& time) const;
    bool RawTime(const FILETIME FindData::*which, FILETIME* time) const;

    std::unique_ptr<FindData> foundInfo;   // the current match; null before the first step
    std::unique_ptr<FindData> nextInfo;    // the match read ahead
    std::vector<FindData> m_matches;       // the listing of the search
    size_t m_nextIndex = 0;
    bool m_searching = false;
    bool gotLast = false;
    CString root;
    char separator = '\\';
};
