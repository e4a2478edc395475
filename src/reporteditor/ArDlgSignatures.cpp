// The editor's signature pages: in a K2 annual closing the signing of the annual report and the
// auditor's endorsement are filled in on forms instead of as tables.

#include "reporteditor/ArDlg.h"

void CArDlg::CreateSignatureTabs()
{
}

bool CArDlg::ShowSignaturePage()
{
    return false;
}

void CArDlg::RefreshSignatureTabs()
{
}

void CArDlg::DestroySignatureTabs()
{
}
