#pragma once

// The company folder and the closing the main frame opened last, for the welcome dialog and the
// send and receive commands.

#include "platform/text/String.h"

// Copies the main frame's last company and closing; the first call of the program's run takes
// them from the settings first. Both empty without a main frame.
void GetLastCompanyAndClosing(CString& company, CString& closing);
