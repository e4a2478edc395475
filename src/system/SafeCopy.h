#pragma once

// Safe copying and moving through temporary names. Files the user must not lose are never
// copied straight onto their targets: every file is first copied to a temporary name beside
// its final place ("~PTMP~" + name + "~PTMP~"), the copies are checked, and only then do the
// copies take the final names, each by one atomic rename over the old file. A failure while
// copying or checking leaves the old files untouched and removes the temporary copies.
//
// A file counts as a temporary copy when its name ends in "~PTMP~" (without regard to case);
// its final name is the name without that end and without a leading "~PTMP~". Copies keep the
// source's time of last change and its read-only state.
//
// Results: 0 success; -1 the check of sizes failed; -2 cancelled in the progress display;
// ERROR_FILE_NOT_FOUND (2) when the single-file source cannot be read; any other value is the
// system error of the failed step, or the cause code of a failed file-status operation.

#include "platform/text/String.h"

#include <cstdint>

// What the copying of a tree tells a progress display (none of the program's callers passes
// one; the dialog framework's abort dialog implements it).
class CCopyProgress
{
public:
    virtual ~CCopyProgress() = default;
    virtual void SetStatusText(unsigned controlId, const char* text) = 0;
    // Lets the display handle its input; true when the user asked to cancel.
    virtual bool PumpAndCheckCancel() = 0;
};

constexpr const char* kTempCopyMark = "~PTMP~";

bool IsTempCopyName(const char* name);
CString FinalNameOfTempCopy(const char* name);

// Copies the source tree over the target tree; afterwards every folder of the target holds
// the same set of files as the corresponding source folder (target folders that the source
// lacks stay, emptied of their files). Shows one of the messages 780 to 783 on failure.
int SafeCopyFolderTree(const CString& source, const CString& target);
// SafeCopyFolderTree, then the files of the source tree are deleted (its folders stay).
int MoveFolderTree(const CString& source, const CString& target);
// Step 1: every file of the source to its temporary name in the target folder.
int CopyFolderTree(const CString& source, const CString& target, bool recursive, CCopyProgress* progress,
                   unsigned statusControlId);
// Step 2: 0 when every source file has a temporary copy of the same size, else -1.
int VerifyCopiedTree(const CString& source, const CString& target, bool recursive);
// tempFiles: deletes the temporary copies; otherwise every other ("old") file. 0 or the first
// system error.
uint32_t DeleteTempMarkedFiles(const CString& folder, bool tempFiles, bool recursive);
// Step 4: every temporary copy takes its final name, replacing the old file of that name.
int RenameTempCopies(const CString& folder, bool recursive);
uint32_t RemoveTempFiles(const CString& folder);

// One file through a temporary name beside the target; the old target is replaced only by the
// checked copy, in one rename. A failure after the copy leaves the temporary copy.
int SafeCopyFile(const CString& source, const CString& target, bool verifySize);
// SafeCopyFile, then the source is deleted (the result is the error of that deletion when it
// fails); a target that is the source itself, under any spelling, keeps the file.
int SafeMoveFile(const CString& source, const CString& target, bool verifySize);
