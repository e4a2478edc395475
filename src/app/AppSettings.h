#pragma once

// The program's folders and the per-user values of the info-line service. Every folder is
// handed out with a trailing "/".

#include "platform/text/String.h"

// $XDG_DATA_HOME/QELM/QELM Ardeno/2013/, created when missing.
CString GetProgramCommonFolder();
// $XDG_DATA_HOME/QELM/Ardenosdata/Ardeno/: the data folder of a simulation start without one.
CString GetDefaultSimulationFolder();
// $XDG_DATA_HOME/QELM/QELM Ardeno/: where ARDENO.INI lives.
CString GetUserSettingsFolder();
// The documents folder + "QELM/QELM Ardeno/2013/", created when missing.
CString GetUserDocumentsFolder();
// $XDG_DATA_HOME/QELM/QELMData/Ardeno/, created when missing.
CString GetCommonDataFolder();
// The setting "DataFiler" with a "/", else the common data folder.
CString GetDataFilesFolder();
// Standalone: "KopplingsTabellFiler", else the data-files folder without a last folder named
// "Ardeno", plus "Kopplingstabell"; created when missing. Launcher starts: the data folder's
// "Kopplingstabell" (the SIE file folder is not built yet).
CString GetMappingTableFolder();
// Standalone: the user documents folder; launcher start: the data folder + "Dokument".
CString GetDocumentsFolder();
// The parent of the application's data folder.
CString GetDataRootFolder();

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
