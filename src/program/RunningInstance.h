#pragma once

// Finding another running instance of the program for the same user: the running program holds
// a lock file and listens on a local socket, both named by the main window's class name, in a
// folder only the user can open ($XDG_RUNTIME_DIR, else a folder of mode 0700 in the user's
// data folder). A second start that finds both can ask the first one to come to the front.

#include "platform/text/String.h"

// "_" followed by string 2 (the product name).
CString GetMainWindowClassName();
// The folder of the lock and the socket, with a trailing "/"; made with mode 0700 when missing.
CString GetInstanceFolder();

// Takes the lock and listens for activation requests, which reach the main frame as message
// 0x931; false when another instance holds the lock.
bool RegisterRunningInstance();
void UnregisterRunningInstance();
// Whether another instance holds the lock and answers on its socket.
bool FindRunningInstance();
// Sends the running instance the activation request; false when none answers.
bool ActivateRunningInstance();
// Windows of other programs cannot be listed here: nothing is found.
inline bool FindRunningInstanceByClassPart(const char*) { return false; }
// The activation requests this instance received; for the state dump of the test runner.
int GetActivationRequestCount();
