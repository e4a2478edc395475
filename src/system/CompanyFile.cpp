/*
 * Turns a company's name and form into the two lines of a company file and reads them back.
 * Writing goes through FormatCompanyFile, which escapes the name, to WriteBolagBin; reading goes
 * through one shared record lookup, and the name reader then undoes the escape. CompanyFilePath
 * gives both directions the same location. No state is kept between calls, so each read opens the
 * file again.
 */
#include "system/CompanyFile.h"

#include "platform/os/FileSystem.h"
#include "system/SieFile.h"

namespace {

// A company file holds two short records; anything bigger is not one.
constexpr uint64_t kMaxCompanyFileBytes = 64 * 1024;

// The first line that has the keyword at index 0 wins, so later duplicates are ignored. A failed
// read and an absent record both give an empty text, and callers cannot tell them apart.
CString ReadCompanyRecord(const CString& folder, const CString& fileName, const char* keyword)
{
    std::string bytes;
    if (!ReadWholeFile(CompanyFilePath(folder, fileName), bytes, kMaxCompanyFileBytes))
        return CString();
    CSieFile file(true);
    file.OpenBytes(std::move(bytes));
    CString line;
    while (file.ReadLine(line))
        if (CSieFile::KeywordIndex(line, keyword) == 0)
            return CSieFile::GetField(line, 1);
    return CString();
}

} // namespace

bool IsWholeCompanyFile(const CString& folder, bool& missing)
{
    std::string bytes;
    missing = false;
    if (!ReadWholeFile(CompanyFilePath(folder, CString()), bytes, kMaxCompanyFileBytes)) {
        // The error code belongs to the read just above, so no other call may come between them.
        // Other failures leave missing false: the file may exist but be unreadable.
        missing = GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
        return false;
    }
    // The writer ends its last line with a line feed, so a text cut off inside that line fails
    // here before any record is looked for.
    if (bytes.empty() || bytes.back() != '\n' || bytes.find('\0') != std::string::npos)
        return false;
    CSieFile file(true);
    file.OpenBytes(std::move(bytes));
    CString line;
    while (file.ReadLine(line))
        if (CSieFile::KeywordIndex(line, "BOLAG") == 0)
            return true;
    return false;
}

CString CompanyFilePath(const CString& folder, const CString& fileName)
{
    CString path = folder;
    // Either separator is accepted at the end: "C:\Data" gives "C:\Data/BOLAG.BIN", while
    // "C:\Data\" gets no second one. An empty folder gives the bare file name.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')
        path += "/";
    return path + (fileName.IsEmpty() ? CString("BOLAG.BIN") : fileName);
}

CString ReadBolagBinCompanyName(const CString& folder, const CString& fileName)
{
    return UnquoteSieValue(ReadCompanyRecord(folder, fileName, "BOLAG"));
}

CString ReadBolagBinCompanyType(const CString& folder, const CString& fileName)
{
    // Without this return an empty folder would lead to a bare file name, looked up in the current
    // directory.
    if (folder.IsEmpty())
        return CString();
    return ReadCompanyRecord(folder, fileName, "COMPANYTYPE");
}

CString GetCompanyNameForFileName(const CString& companyName)
{
    CString out;
    // Characters are dropped, not replaced: "A/B: C" becomes "AB C". A name made only of such
    // characters gives an empty text.
    for (int i = 0; i < companyName.GetLength(); ++i)
        if (CString("/\\:*?\"<>|").Find(companyName[i]) < 0)
            out += companyName[i];
    return out;
}

CString QuoteSieValue(const CString& value)
{
    if (value.FindOneOf(" \"\t") < 0)
        return value;
    CString out = "\"";
    for (int i = 0; i < value.GetLength(); ++i)
    {
        // The backslash keeps an inner quote from ending the field: Bo "X" becomes "Bo \"X\"".
        if (value[i] == '"')
            out += '\\';
        out += value[i];
    }
    return out + "\"";
}

CString UnquoteSieValue(const CString& value)
{
    if (value.Find("\\\"") < 0)
        return value;
    CString out;
    for (int i = 0; i < value.GetLength(); ++i)
    {
        // Stepping over the backslash lets the append below add the quote itself.
        if (value[i] == '\\' && value[i + 1] == '"')
            ++i;
        out += value[i];
    }
    return out;
}

CString FormatCompanyFile(const CString& companyName, int companyForm)
{
    CString form;
    form.Format("%d", companyForm);
    return "#BOLAG " + QuoteSieValue(companyName) + "\r\n#COMPANYTYPE " + form + "\r\n";
}

bool WriteBolagBin(const CString& companyFolder, const CString& companyName, int companyForm)
{
    CString text = FormatCompanyFile(companyName, companyForm);
    return WriteFileAtomically(CompanyFilePath(companyFolder, CString()),
                               std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}
