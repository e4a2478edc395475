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
// A user folder of xdg-user-dirs ("DOCUMENTS", "PICTURES", ...) from
// $XDG_CONFIG_HOME/user-dirs.dirs, or the home folder when none is configured.
CString GetXdgUserDir(const char* name);
// The home folder ($HOME, else the password entry), without a trailing slash.
CString GetHomeFolder();
