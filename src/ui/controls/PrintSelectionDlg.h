#pragma once

// The print selection dialog the previews show: dialog 701 on the selection base, whose
// initialisation and buttons it uses as they are.

#include "ui/controls/PreviewSelBaseDlg.h"

class CPrintSelectionDlg : public CPreviewSelBaseDlg
{
public:
    explicit CPrintSelectionDlg(CWnd* parent = nullptr) : CPreviewSelBaseDlg(IDD_PRINT_SELECTION, parent) {}

    BOOL OnInitDialog() override { return CPreviewSelBaseDlg::OnInitDialog(); }
    void OnOK() override { CPreviewSelBaseDlg::OnOK(); }
};
