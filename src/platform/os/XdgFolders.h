#pragma once

// The XDG base folders (as cp1252 paths without a trailing slash).

#include "platform/text/String.h"

// $XDG_DATA_HOME, or $HOME/.local/share.
CString GetXdgDataHome();
// $XDG_CONFIG_HOME, or $HOME/.config.
CString GetXdgConfigHome();
// The user's application-data folder of the product: GetXdgDataHome() + "/QELM".
CString GetQelmDataFolder();
// The user's settings folder of the product: GetXdgConfigHome() + "/QELM".
CString GetQelmConfigFolder();
