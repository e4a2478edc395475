#pragma once

// The start-up step of the online services: the two base addresses from the program's settings
// and the client's own settings file "Velmor.ini" beside the user's settings, written only when
// an address is configured. Runs once, from the application's start.

#include "platform/text/String.h"

void InitWebServiceSettings();

// Normalises a base address: "/" appended when it does not end with one, then "http://" in
// front when it holds no ":" at all.

CString NormaliseWebServiceBaseUrl(CString url);
