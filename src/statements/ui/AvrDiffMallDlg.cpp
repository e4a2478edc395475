/*
 * Ties the rounding-difference dialog to its resource template and parent window.
 */
#include "statements/ui/AvrDiffMallDlg.h"

CAvrDiffMallDlg::CAvrDiffMallDlg(CWnd* parent) : CArdenoBaseDialog(kAvrDiffMallTemplate, parent) {}
CAvrDiffMallDlg::~CAvrDiffMallDlg() = default;
