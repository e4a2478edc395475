#pragma once

// Paths and file names: the one set of rules by which the whole program joins, splits and tests
// paths, turns texts into legal file names and finds the special folders.
//
// Two forms of path meet here. Paths that come from stored files and Windows-made data use "\"
// and may begin with a drive ("C:\Data\") or a server ("\\srv\data"); the paths the program
// builds itself are Linux paths with "/". A path is of the Windows form when it begins with a
// drive or holds a backslash, else of the Linux form, and the functions that add or remove a
// separator use the separator of that form:
//   AddBackslash("C:")       -> "C:\"         AddBackslash("/home/u")  -> "/home/u/"
//   AddBackslash("C:\A/")    -> "C:\A/\"      (a final slash is no separator in the Windows form)
//   CombinePath("/a/", "/b") -> "/a/b"        CombinePath("C:\A\", "\b") -> "C:\A\b"
// The splitting functions accept both separators everywhere.
//
// Limits of the Windows form (a part of more than 255 characters, a whole path of 260 or more)
// apply to paths of that form only: a Linux path may be as long as the file system allows.

#include "platform/text/String.h"

// The path status of GetPathStatus.
enum : int
{
    PATH_STATUS_FOLDER = 0,       // an existing folder
    PATH_STATUS_FILE = 1,         // an existing file (anything whose attributes can be read)
    PATH_STATUS_FREE = 2,         // missing, but its folder exists
    PATH_STATUS_ERROR = 3,        // a missing folder on the way, no such drive, no access, bad name
    PATH_STATUS_NO_SERVER = 4,    // the network server cannot be reached
    PATH_STATUS_NO_SHARE = 5,     // the network share does not exist
};

// ---- Joining and trimming ----------------------------------------------------------------------

void AddBackslash(CString& path);
void RemoveBackslash(CString& path);
CString CombinePath(CString base, const char* name);
CString CombineFolderPath(CString base, const char* name);
void AppendPath(CString& path, const char* name);
void AppendPathAfterBackslash(CString& path, const char* name);
void AppendExtension(CString& path, const char* ext);

// True when the path is of the Windows form (a drive prefix or a backslash in it).
bool IsWindowsFormPath(const char* path);

// ---- Taking paths apart ------------------------------------------------------------------------

void SplitPathParts(const char* path, CString* drive, CString* folder, CString* name, CString* ext);
void SplitPath(const char* path, CString* folder, CString* name, CString* ext);
void SplitUncPath(const char* path, CString* server, CString* share, CString* drive, CString* folder,
                  CString* name, CString* ext);
CString GetFolderOfPath(const char* path);
CString GetFileNameOfPath(const char* path);
CString GetFileTitleOfPath(const char* path);
CString GetExtensionOfPath(const char* path);
// The folder above; the root of either form is its own parent ("C:\" and "/").
CString GetParentFolder(const char* path);
CString GetPathRoot(const char* path);

// ---- Special folders ---------------------------------------------------------------------------

// The folder of a shell-folder number (see platform/os/SpecialFolders.h) with a trailing
// separator; false and empty when the folder is not known.
bool GetShellFolderPath(CString& out, int csidl);
bool GetShellFolderDisplayName(CString& out, int csidl);
CString GetCurrentFolder();
// The value of the environment variable envName when it exists (with a separator added),
// otherwise the process's private temporary folder (made with mkdtemp), with a separator.
CString GetTempFolder(const char* envName);
CString GetDocumentsDisplayPath(const char* path);
CString ShellFolderDisplayToPath(const char* path, int csidl);
CString ReplaceShellFolderPrefix(const char* path, int csidl, const char* placeholder);
CString RestoreShellFolderPrefix(const char* path, int csidl, const char* placeholder);
// There are no CD drives with letters here: always the empty text.
CString GetFirstCdDrive();

// ---- Creating folders --------------------------------------------------------------------------

bool CreateFolder(const CString& path);
bool CreateFolderPath(const char* path);

// ---- File names and path tests -----------------------------------------------------------------

CString IllegalFileNameChars();
bool IsValidFileName(CString name);
CString MakeValidFileName(CString text);
int GetPathStatus(const char* path);
bool FileExists(const CString& path);
bool FolderExists(const CString& path);
