#pragma once

// The closing's action lists as XML for the audit product: "ARD_Atgarder.xml" with the general
// and the annual-report actions, "ARD_ATG.xml" with the main schedules' actions in tree order.
// Each file is built in memory and written in one piece; one that cannot be made is left out
// without a message.

#include "platform/text/String.h"

class CAtgardPost;
class CPXMLWriter;

// One Atgard element.
void WriteActionXml(const CAtgardPost& post, CPXMLWriter& writer);
// The texts of the two files.
CString BuildGeneralActionsXml();
CString BuildScheduleActionsXml();
// The files in folder (with a trailing separator); false when a file could not be written.
bool WriteGeneralActionsXmlFileTo(const CString& folder);
bool WriteScheduleActionsXmlFileTo(const CString& folder);
