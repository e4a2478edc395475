#pragma once

// Operations on whole folders: deleting a tree with everything in it, removing a tree of empty
// folders, testing for emptiness and finding a free numbered name.
//
// A recursive delete never follows a symbolic link: a link inside the tree is deleted as an
// entry, and a tree that is itself a link loses only the link.

#include "platform/text/String.h"

// Deletes the folder with its files (read-only ones too) and subfolders. False for an empty
// path; true at once when the path is not an existing folder. Stops at the first entry that
// cannot be deleted (what was deleted stays deleted). Moves the current folder to the parent
// first when it is the folder being removed.
bool DeleteFolderTree(const CString& path);
// Deletes everything inside the folder (read-only files too, links as entries) and keeps the
// folder itself. Goes on past an entry that cannot be deleted and then answers false. False for
// an empty path; true at once when the path is not an existing folder.
bool DeleteFolderContents(const CString& folder);
// As DeleteFolderTree, but never deletes a file: the first file found ends it with false. An
// empty path or one that is not an existing folder gives true.
bool RemoveEmptyFolderTree(const CString& path);
// True when the folder holds nothing but "." and ".." (a missing folder included).
bool IsFolderEmpty(CString folder);
// The first name prefix + N (N = 1, 2, ...) that is free in the folder; the name only, or the
// empty text when the folder does not exist or a test fails.
CString& GetFreeNumberedName(CString& out, const CString& prefix, CString folder);

// $XDG_DATA_HOME/QELM/QELMData/Ardeno/, created when missing: the common data folder, where the
// mapping tables' shared copies lie.
CString GetCommonDataFolder();
// The same folder's name, nothing made: for a look into the folder that must not make it.
CString GetCommonDataFolderPath();
