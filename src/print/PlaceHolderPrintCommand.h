#pragma once

// A place-holder on a printed page: a command that the annual-report printing fills in once the
// layout is done. The line printer gives it the y where it was placed and its text.

#include "print/PrintCommand.h"

class CPlaceHolderPrintCommand : public CPrintCommand
{
public:
    bool IsPlaceHolder() const override { return true; }
    int GetTop() const override { return m_y; }
    void OffsetVertical(int dy) override { m_y -= dy; }

    int m_y = 0;
    CString m_text;
};
