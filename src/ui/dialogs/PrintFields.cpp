/*
 * Lets the user choose the program's printer and steps a pair of page-number fields up or down.
 * The printer part works on copies of the current settings and adopts them only after
 * confirmation. The page part changes one field and drags the other along when the range would
 * turn round.
 */
#include "ui/dialogs/PrintFields.h"

#include "print/PrinterSelection.h"
#include "print/PrinterSystem.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/MenuHelpers.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PEdit.h"

#include <cstdlib>

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 9999;

// Empty text or text without leading digits gives 0, which lies below the first page.
int PageValue(CPEdit* edit)
{
    return static_cast<int>(std::strtol(edit->GetText().GetString(), nullptr, 10));
}

CString PageText(int page)
{
    CString t;
    t.Format("%d", page);
    return t;
}

} // namespace

bool ChoosePrinterIntoControl(CWnd* dialog, int controlId)
{
    CPrinterSystem& printers = GetPrinterSystem();
    HGLOBAL sourceMode = nullptr, sourceNames = nullptr;
    // The program's own printer counts only when both its handles exist; otherwise the default
    // printer is the starting point.
    if (IsProgramPrinterSelected() && ProgramPrinterMode() && ProgramPrinterNames())
    {
        sourceMode = ProgramPrinterMode();
        sourceNames = ProgramPrinterNames();
    }
    else
        printers.GetDefaultPrinter(&sourceMode, &sourceNames);
    HGLOBAL mode = nullptr, names = nullptr;
    // The dialog may change or replace the handles it gets, so it receives copies. On cancel the
    // copies are freed here and the selection stays untouched; on confirmation they pass to
    // SelectProgramPrinter.
    if (sourceMode || sourceNames)
        CopyPrinterSettings(sourceMode, sourceNames, &mode, &names);
    bool confirmed = false;
    {
        // The block ends the suspension as soon as the dialog has closed.
        CoolControlsSuspend flatLookOff;
        confirmed = printers.ShowPrintDialog(&mode, &names);
    }
    if (!confirmed)
    {
        PrintGlobalFree(mode);
        PrintGlobalFree(names);
        return false;
    }
    SelectProgramPrinter(mode, names);
    if (dialog && dialog->m_hWnd)
    {
        CString driver, device, port;
        GetPrinterNames(&driver, &device, &port);
        dialog->SetDlgItemText(controlId, device);
    }
    return true;
}

// A which of 0 steps the first field, other values the second. A step that would leave 1 to 9999
// changes nothing, so 9999 + 1 is ignored.
void StepPageRange(int which, CPEdit* fromEdit, CPEdit* toEdit, int step)
{
    if (!fromEdit || !toEdit || step == 0)
        return;
    auto fillEmptyFrom = [fromEdit] {
        fromEdit->SetText("1");
        if (CWnd::GetFocus() == fromEdit && IsEnterMovesOn())
            SelectEditTextOnFocus(fromEdit);
    };
    if (which == 0)
    {
        if (fromEdit->IsTextEmpty())
        {
            fillEmptyFrom();
            return;
        }
        // The sum is made in long long because a typed number can be near the limit of int.
        long long f = static_cast<long long>(PageValue(fromEdit)) + step;
        if (f < kFirstPage || f > kLastPage)
            return;
        fromEdit->SetTextAndSelect(PageText(static_cast<int>(f)));
        // From 5 to 5 with step 1 becomes 6 to 6. An empty end field stays empty.
        if (!toEdit->IsTextEmpty() && PageValue(toEdit) < f)
            toEdit->SetTextAndSelect(fromEdit->GetText());
        return;
    }
    if (!toEdit->IsTextEmpty())
    {
        long long t = static_cast<long long>(PageValue(toEdit)) + step;
        if (t < kFirstPage || t > kLastPage)
            return;
        toEdit->SetTextAndSelect(PageText(static_cast<int>(t)));
        // From 5 to 5 with step -1 becomes 4 to 4. An empty start reads as 0 and is therefore left
        // alone.
        if (t < PageValue(fromEdit))
            fromEdit->SetTextAndSelect(toEdit->GetText());
        return;
    }
    // An empty end field takes over the start without applying the step; with both empty, both
    // become 1.
    if (fromEdit->IsTextEmpty())
        fillEmptyFrom();
    toEdit->SetTextAndSelect(fromEdit->GetText());
}
