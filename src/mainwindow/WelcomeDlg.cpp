#include "mainwindow/MainFrame.h"

void CMainFrame::OnFileOpenClosing() {}
void CMainFrame::OnShowWelcome() {}
