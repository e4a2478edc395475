#pragma once

// Where the accounting products Tovra Pellor, Morvel and Quistra are installed on this computer.
// One settings file, "Produkter.ini" in the user settings folder, names them:
//
//   [Pellor]
//   Program=<the Pellor program file>
//   DefaultCompanyPath=<the folder that holds Pellor's company folders>
//   PlkDll=<the folder of Pellor's development kit>
//   CommonFiles=<Pellor's folder of shared files>
//   [Morvel]
//   Path=<Morvel's program folder>
//   [Quistra]
//   Server=<the Quistra server component>
//
// The program ships no such file, so by default no product is installed. A product counts as
// installed only while its entry names something that exists; the file is read anew on every
// question, so an installation made while the program runs is seen at once.

#include "platform/text/String.h"

// The locator file of the user settings folder (whether it exists or not).
CString GetProductLocatorPath();

class CProductLocator
{
public:
    // The locator file of the user settings folder.
    CProductLocator();
    // Another locator file; an empty path names no file and so no product.
    explicit CProductLocator(const CString& filePath);

    const CString& GetFilePath() const { return m_filePath; }

    // The entries as written (blanks and one pair of quotes around them removed); empty when
    // the file, the section or the key is missing.
    CString GetPellorProgram() const;
    CString GetPellorDefaultCompanyPath() const;
    CString GetPellorPlkDll() const;
    CString GetPellorCommonFiles() const;
    // The folder of "Program" (with its separator); empty without a program entry.
    CString GetPellorProgramFolder() const;
    CString GetMorvelPath() const;
    CString GetQuistraServer() const;

    // Pellor: "Program" names an existing file (not a folder).
    bool IsPellorInstalled() const;

private:
    CString Read(const char* section, const char* key) const;

    CString m_filePath;
};
