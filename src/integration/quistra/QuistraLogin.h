#pragma once

// The user name and password the user gives in the company chooser, for the log-on to the
// chosen Quistra company. They live in memory for the run only: nothing writes them to a file,
// into the closing or to the trace log.

#include "platform/text/String.h"

struct CQuistraLogin
{
    CString user;
    CString password;
};
CQuistraLogin& GetQuistraLogin();
// Empties both values, the password's characters overwritten first.
void ClearQuistraLogin();
