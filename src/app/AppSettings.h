#pragma once

// The program's folders and the per-user values of the info-line service. Every folder is
// handed out with a trailing "/".

#include "platform/text/String.h"
// GetCommonDataFolder: the program's common data folder.
#include "system/Folder.h"

// $XDG_DATA_HOME/QELM/QELM Ardeno/2013/, created when missing.
CString GetProgramCommonFolder();
// $XDG_DATA_HOME/QELM/Ardenosdata/Ardeno/: the data folder of a simulation start without one.
CString GetDefaultSimulationFolder();
// $XDG_DATA_HOME/QELM/QELM Ardeno/: where ARDENO.INI lives.
CString GetUserSettingsFolder();
// The documents folder + "QELM/QELM Ardeno/2013/", created when missing.
CString GetUserDocumentsFolder();
// The setting "DataFiler" with a "/", else the common data folder.
CString GetDataFilesFolder();
// The same folder's name, the common data folder not made.
CString GetDataFilesFolderPath();
// Standalone: "KopplingsTabellFiler", else the data-files folder without a last folder named
// "Ardeno", plus "Kopplingstabell"; created when missing. Launcher starts: the data folder's
// "Kopplingstabell" (the SIE file folder is not built yet).
CString GetMappingTableFolder();
// Standalone: the user documents folder; launcher start: the data folder + "Dokument".
CString GetDocumentsFolder();
// The parent of the application's data folder.
CString GetDataRootFolder();
// The folder of files shared by all closings, with a trailing separator, created when missing:
// standalone "Gemensamma filer" beside the data folder (in its parent); started by the bureau
// product "Gemensamma filer/Ardeno" in the client-data folder (the program's common folder when
// the start named none), where the "*.mal" files of "Gemensamma filer" itself move on each call
// once the folder exists (a name already taken there stays above).
CString GetCommonFilesFolder();

// Under HKEY_CURRENT_USER "Software\Qelmsys\Infoline", values of at most 250 characters; the
// e-mail and company values only in a standalone start.
CString GetInfolineEmail();
void SetInfolineEmail(const char* email);
CString GetMyPageCompanyGuid();
void SetMyPageCompanyGuid(const char* guid);

// The support password lives in a file of its own in the user settings folder, readable only by
// the user (mode 0600, replaced by an atomic rename). An older plain value in the registry
// store is read when there is no file, and the next write moves it into the file.
CString GetSupportPassword();
bool SetSupportPassword(const char* password);
CString GetSupportPasswordFile();

// ---- Values of the settings file ----------------------------------------------------------------
// A simulation start neither reads nor writes the last closing, the signature and "DataFiler":
// a normal start finds them as it left them.
bool IsSimulationStart();
// "SenastOpenedBolag" and "SenastOpenedBokslut"; standalone only (empty otherwise).
void GetLastOpenedClosing(CString& company, CString& closing);
void SetLastOpenedClosing(const char* company, const char* closing);
// "SenastDiskPath": the folder last used for a backup copy.
void SetLastDiskPath(const char* folder);
CString GetLastDiskPath();
// "Signatur"; standalone only: empty and not written otherwise.
CString GetSignature();
void SetSignature(const char* signature);
void SetDataFilesFolder(const char* folder);
// The folder of the percentage-rate file from "ProcentSatsPath", else the template folder.
// With the check, the folder is tried for writing; an unwritable one asks for another, and
// an empty path comes back when the user gives up.
CString GetPercentRatePath(const char* fileName, bool checkWritable);

// ---- Help and version ---------------------------------------------------------------------------
// "ardeno2013.chm".
CString GetHelpFileName();
// The help path in use (set by InitHelp: the program's common folder and the help file).
void InitHelp();
// Kinds 3 and 261: the help folder and the help file; other kinds the help path itself.
CString GetHelpFilePath(int kind);
// Only 97688: the help file followed by string 61555; false for any other id.
bool GetSpecialHelpTopic(unsigned id, CString& topic);
// The program file's "FileVersion" without its build suffix.
CString GetProgramVersion();
CString GetApplicationTitle();
CString GetInfoLineDateKey();

// ---- Company and bookkeeping --------------------------------------------------------------------
// 1 "Aktiebolag, ekonomisk förening" ... 4 "Enskild firma", else "Ingen företagsform vald".
CString GetCompanyFormName(int kind);
// The company form of the open closing.
CString GetClosingCompanyFormName();
class CInt;
// Empty for a value that is not set.
CString GetCompanyFormNameOf(const CInt& kind);
// 0 in a standalone start; else by the last folder of the bookkeeping folder: "Pellin" 1,
// "Morvel" 2, "Quistra" 3, anything else 0.
int DetectBookkeepingProduct();
CString GetBookkeepingProductName(int product);
// Whether a company folder of the data folder holds a closing (BIN/BLKDATA.BIN).
bool HasAnyClosing();

// ---- Small text helpers -------------------------------------------------------------------------
// The text from position to the next comma; position moves past it, -1 at the end.
CString GetNextCommaField(const CString& text, int& position);
// The whole file; a file that cannot be opened warns "Hittar ej filen '%s'." when report is set.
bool ReadTextFile(const char* folder, const char* fileName, CString& text, bool report);
// Creates the file (it must not exist) with the text; warns "Kan ej spara '%s%s'." on failure.
bool WriteTextFile(const char* folder, const char* fileName, const CString& text);

// The header older versions' settings files carry (67 bytes in the program's code page).
inline constexpr char kOldIniHeader[] = ";Denna ini-fil används enbart av QELM Ardeno 2006 och tidigare.\r\n\r\n";
// Removes that header from ARDENO.INI in the user settings folder; a file without it stays.
void CleanIniFile();
// The settings of the old Windows versions in their system folder: there are none here.
void StampOldIniFile();
