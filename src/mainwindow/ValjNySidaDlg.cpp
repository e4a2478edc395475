#include "mainwindow/ValjNySidaDlg.h"

LRESULT CValjNySidaDlg::OnQueryChange(WPARAM, LPARAM)
{
    return (GetState() & (0x01 | 0x10)) != 0 ? 1 : 0;
}
