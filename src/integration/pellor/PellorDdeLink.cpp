/*
 * Moves SIE files to and from Pellor, fetching through its kit when that is available and
 * otherwise talking DDE to the running program. GetSieFilesFromPellin picks the way once and uses
 * it for both files; ImportSieIntoPellin goes straight to DDE. PellinDdeSieTransfer works in a
 * fixed order: check the texts, make sure Pellor's window shows, open the company, choose the
 * year, give the SIE command, then reopen the earlier company. Each step up to the SIE command
 * needs the one before it, so a failure warns and skips the rest of them.
 */
#include "integration/pellor/PellorDdeLink.h"

#include "app/ToolDialogServices.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "integration/pellor/DdeConversation.h"
#include "integration/pellor/PellorLocate.h"
#include "integration/pellor/WindowFinder.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Ids of texts loaded with LoadResString. The arguments given to StrFormat must fit each text:
// kBadProgramPath takes two texts, kDdeError a number.
constexpr unsigned kBadProgramPath = 35004;
constexpr unsigned kCouldNotOpen = 35005;
constexpr unsigned kDdeError = 35006;
constexpr unsigned kCompanyNotOpened = 35007;
constexpr unsigned kYearNotChosen = 35008;
constexpr unsigned kCannotFetch = 35009;
constexpr unsigned kNotSendable = 35010;

void Warn(unsigned id, int code) { WarningBox(StrFormat(LoadResString(id), code)); }

bool PellorWindowShows() { return pellor::FindWindowByTitle("QELM Pellor", false) || pellor::FindWindowByTitle("Tovra Pellor", false); }

// Created or truncated, then closed again, so that the file exists while Pellor writes it.
void CreateEmptyFile(const CString& path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return;
    if (std::FILE* f = std::fopen(native.c_str(), "wb"))
        std::fclose(f);
}

// The pattern holds one %s, and the text must have passed IsSendableToPellin. The year 2024-01-01
// gives [VäljÅr('2024-01-01')].
CString Command(const char* pattern, const CString& text)
{
    CString command;
    command.Format(pattern, static_cast<const char*>(text));
    return command;
}

// Starts Pellor and waits, bounded, for its window; false after the warning.
bool StartPellor(const CString& programPath, const CString& companyFolder)
{
    const int rc = ShellOpenProgram(programPath, {CString("/F")}, companyFolder);
    // As with ShellExecute, a result of 32 or less is a failure.
    if (rc <= 32) {
        WarningBox(StrFormat(LoadResString(kBadProgramPath), programPath, CString("Tovra Pellor")));
        return false;
    }
    // 50 searches 100 ms apart give Pellor about five seconds to show its window.
    for (int i = 0; i < kPellorStartSearches; ++i) {
        if (PellorWindowShows())
            return true;
        SleepMs(kPellorStartSearchWaitMs);
    }
    WarningBox(LoadResString(kCouldNotOpen));
    return false;
}

} // namespace

bool IsSendableToPellin(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        // Where char is signed, a letter such as å would be negative and fall below 0x20; as
        // unsigned it passes.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '\'' || c == '[' || c == ']' || c == '(' || c == ')')
            return false;
    }
    return true;
}

bool PellinDdeSieTransfer(bool exportFlag, const CString& programPath, const CString& siePath,
                          const CString& companyFolder, const CString& yearText, int sieType)
{
    CString company = companyFolder;
    RemoveBackslash(company);
    // The commands carry these texts between single quotes, unescaped: a text that could end
    // the quote or the command is not sent at all.
    for (const CString* text : std::initializer_list<const CString*>{&company, &yearText, &siePath}) {
        if (!IsSendableToPellin(*text)) {
            WarningBox(StrFormat(LoadResString(kNotSendable), *text));
            return false;
        }
    }
    // Done after the checks, so a refused text leaves no file behind.
    if (exportFlag)
        CreateEmptyFile(siePath);

    bool startedHere = false;
    if (!PellorWindowShows()) {
        if (!StartPellor(programPath, companyFolder))
            return false;
        startedHere = true;
    }

    bool sieAcknowledged = false;
    CDdeConversation system;
    if (!system.Connect("System")) {
        Warn(kDdeError, static_cast<int>(system.LastError));
    } else {
        CString previous;
        // Asked before another company is opened, since afterwards the answer would name the new
        // one.
        const bool previousKnown = system.Request("[SökvägFöretag]", previous);
        CString opened;
        // An acknowledged command is not enough: Pellor must also name an open company before the
        // year is chosen.
        if (!system.Execute(Command("[ÖppnaFöretag('%s')]", company), kPellorCommandTimeoutMs) ||
            !system.Request("[SökvägFöretag]", opened) || opened.IsEmpty()) {
            WarningBox(LoadResString(kCompanyNotOpened));
        } else if (!system.Execute(Command("[VäljÅr('%s')]", yearText), kPellorCommandTimeoutMs)) {
            Warn(kYearNotChosen, static_cast<int>(system.LastError));
        } else {
            CDdeConversation bookkeeping;
            CString command;
            if (exportFlag)
                command.Format("[SieExport('%s';%d)]", static_cast<const char*>(siePath), sieType);
            else
                command = Command("[SieImport('%s')]", siePath);
            if (bookkeeping.Connect("Bokf") && bookkeeping.Execute(command, kPellorCommandTimeoutMs))
                sieAcknowledged = true;
            else
                Warn(kDdeError, static_cast<int>(bookkeeping.LastError));
            bookkeeping.Disconnect();
        }
        // Pellor gets back the company it had open; a text it answered that cannot be sent
        // back is left alone.
        if (previousKnown && !previous.IsEmpty() && IsSendableToPellin(previous))
            system.Execute(Command("[ÖppnaFöretag('%s')]", previous), kPellorCommandTimeoutMs);
    }
    system.Disconnect();
    // Applies only to a Pellor started by this call; one that was already running is left alone.
    if (startedHere) {
        pellor::FindWindowByTitle("QELM Pellor", true);
        pellor::FindWindowByTitle("Tovra Pellor", true);
    }
    return sieAcknowledged;
}

bool ImportSieIntoPellin(const CString& companyFolder, const CString& yearText, const CString& programPath,
                         const CString& siePath)
{
    // The import command carries no SIE type, so the 0 is not used.
    return PellinDdeSieTransfer(false, programPath, siePath, companyFolder, yearText, 0);
}

bool GetSieFilesFromPellin(const CString& programPath, const CString& companyFolder, CString& type2File,
                           CString& type4File, const CString& yearText, const CString& companyHint)
{
    const CPellorStartData start = GetPellorStartData();
    CString kitFolder = companyFolder;
    if (!start.clientManagerMode) {
        CString program;
        if (!FindPellinProgramAndCompany(companyHint, program, kitFolder))
            return false;
    }
    CArdenoPellinAPI kit(kitFolder, false);
    const bool useKit = kit.IsAvailable();
    // "yyyy-mm-dd"
    int year = 0, month = 0, day = 0;
    std::sscanf(yearText, "%d-%d-%d", &year, &month, &day);
    const CPDate yearStart(year, month, day);
    auto fetch = [&](CString& file, int type) {
        // The name goes into the output before the export, so a file left by a failed export can
        // be deleted by that name below.
        file = GetAccountingLinkServices().NewSieFileName();
        if (file.IsEmpty())
            return false;
        // A kit export that fails is not tried again over DDE.
        return useKit ? kit.ExportSie(file, yearStart, type)
                      : PellinDdeSieTransfer(true, programPath, file, companyFolder, yearText, type);
    };
    // Type 4 is tried only after type 2 has worked; when type 2 fails, type4File keeps the
    // caller's value.
    bool ok = fetch(type2File, 2);
    if (ok) {
        ok = fetch(type4File, 4);
        if (ok)
            return true;
        DeleteFileEx(type4File, true);
    }
    // One file without the other counts as a failure, so a type 2 file that was fetched is deleted
    // too.
    DeleteFileEx(type2File, true);
    if (!start.clientManagerMode)
        WarningBox(StrFormat(LoadResString(kCannotFetch), start.launcherWindowName));
    return false;
}
