#pragma once

// A plain registry text reader and the closing of held key handles (the store itself is
// platform/os/RegistryStore.h).

#include "platform/os/RegistryStore.h"
#include "platform/text/String.h"

// The text value of a key, read into a 260-byte buffer. The caller's default (empty when none
// is given) when the key or the value is missing, the value is longer than the buffer, or the
// key may not be read: a refused read is not a value.
CString RegReadString(HKEY root, const char* subKey, const char* valueName, const char* defaultValue = "");

// Closes a held key handle, if any, and clears it, so that a second call (or a holder's
// destructor after an explicit close) does nothing.
void CloseRegKey(HKEY& key);
