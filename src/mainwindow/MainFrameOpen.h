#pragma once

// The parts of the main frame's open, save and close of a closing that other files and the
// tests reach: the closing's name from its folder, the crash-copy folders, the frame's
// services of the start-up, and the hook of the attachment timer.

#include "platform/text/String.h"

#include <functional>

// The crash-copy folders inside a closing folder.
inline constexpr const char* kLastFileOpened = "LastFileOpened";
inline constexpr const char* kLastFileOpenedOld = "LastFileOpenedOld";
inline constexpr const char* kLastFileOpenedNew = "LastFileOpenedNew";
inline constexpr const char* kCrashTemp = "KraschadTemp";
inline constexpr const char* kCrashed = "Kraschad";

// The timers of the main frame.
inline constexpr unsigned kAutoSaveTimerId = 888;
inline constexpr unsigned kAttachmentTimerId = 899;
// The change notice every view and the main frame get after the closing data changed.
inline constexpr unsigned WM_CLOSING_DATA_CHANGED = 0x948;

// The last component of a closing folder, without separators ("2012" for ".../2012/").
CString ClosingNameOfFolder(const CString& folder);
// The company folder a closing folder lies in, with a trailing separator.
CString CompanyFolderOfClosing(const CString& folder);
// The name of a rescue folder in "Kraschad": the date, "-" and the time with "." between its
// parts (no character a folder name forbids).
CString MakeCrashFolderName();
// The newest last-write time among the plain files directly in the folder, as "%D kl. %hT";
// empty when there is none.
CString NewestFileTimeText(const CString& folder);

// The attachment code's handler of timer 899 (none by default).
void SetAttachmentTimerHandler(std::function<void()> handler);

// Registers the frame's part of the start: the open of a closing folder named on the command
// line, and the simulation company written into an empty simulation folder.
void RegisterClosingOpenServices();
