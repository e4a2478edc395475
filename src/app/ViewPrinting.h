#pragma once

// The print loop of a view through the program's print jobs: print (57607) and direct print
// (57608) go to the printer, print preview (57609) to the preview. Every page is recorded
// through a print job and PrintOrPreview; a view never talks to the printer itself.

#include "platform/gui/View.h"

class CViewPrinting : public CViewPrintService
{
public:
    BOOL PreparePrinting(CView* view, CPrintInfo* info) override;
    BOOL RunPrintCommand(CView* view, UINT commandId) override;
};

// Registers the program's view printing with the frame layer (once).
void InstallViewPrinting();
