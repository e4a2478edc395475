#pragma once

// The status link to the bureau product that started the program: the client's status read and
// set, the monitoring view shown, the parameter file written again and the access to the
// client's accounting data asked for, all through the bureau product's automation object.
//
// The object is created by a ProgID that the start parameters may name; only the program's own
// in-process classes can be created that way, so a parameter file never has a module loaded.

#include "platform/text/String.h"

inline constexpr const char* kBureauProgId = "QELMKlienthanterare.Application";

// Types: 1 read the status text, 2 add status flags (the value), 3 show the monitoring view,
// 4 write the parameter file again, 5 ask for access to the accounting data (the value is the
// accounting-program kind). Answers the status text or the result code ("911" for types 4 and 5
// when the call did not answer); empty when nothing was asked. `succeeded`, when given, tells
// for types 1 to 3 whether the bureau product took the call (type 2: the flags are stored or
// were already set).
CString ReportClientStatusToFennick(const CString& customerNumber, const CString& startDate, const CString& endDate,
                                    const CString& signature, const CString& code, int type, int value,
                                    bool* succeeded = nullptr);

// Command 33088: the bureau product's monitoring view of the client; nothing in stand-alone mode.
void ShowFennickMonitoring();

// The client's status text for the start page (type 1 over the fiscal year); empty in stand-alone
// mode.
CString ReadClientStatus();

// The lock page's report of a finished closing: the status flag 2 ("Färdigställd") added for the
// period with the launcher's customer number; false in stand-alone mode or when the bureau
// product could not be asked.
bool ReportClosingFinished(const CString& startDate, const CString& endDate, const CString& signature);
// Sets the period's status to "Påbörjad" (flag 1) in the same way.
bool ReportClosingStarted(const CString& startDate, const CString& endDate, const CString& signature);

// The main window's watch-activity service (33088) and the start page's status link.
void RegisterBureauStatusLink();
