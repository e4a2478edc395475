#pragma once

// The fields of the print dialogs: the choice of the program's printer written into a control,
// and the stepping of a pair of page-number edits, from and to, kept between 1 and 9999 with
// from never above to.

#include "platform/gui/Wnd.h"

class CPEdit;

// The printer dialog on the program's printer (the flat look is off while it runs). When it is
// confirmed the choice becomes the program's printer and its device name goes into the control
// (when a dialog is given); false when it is cancelled.
bool ChoosePrinterIntoControl(CWnd* dialog, int controlId);
// which = 0 steps the from field, any other value the to field.
void StepPageRange(int which, CPEdit* fromEdit, CPEdit* toEdit, int step);
