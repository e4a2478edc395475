#pragma once

// The print jobs of the program's own documents and the step that shows a job in a preview
// window beside the closing's pages.

class CPrintHandler;
class CPreviewMDI;

// A new print job for the output kind whose printout shows the printer dialog; the caller owns
// it.
CPrintHandler* CreatePrintHandler(int outputKind);

// Shows the job in a new preview window, which owns it from then on: maximised when the main
// frame's active window is, or when there is none. Null (the job deleted) when no window could
// be made.
CPreviewMDI* OpenPreviewWindow(CPrintHandler* job);
