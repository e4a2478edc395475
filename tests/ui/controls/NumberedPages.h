#pragma once

// A printable document of numbered pages for the preview tests: page n says "Sida n" followed
// by the document's text.

#include "print/PrintData.h"

class CNumberedPages : public CPrintData
{
public:
    explicit CNumberedPages(int pages, const char* text = "") : m_pages(pages), m_text(text) {}
    int Print(int) override
    {
        SetTextStyle(0);
        for (int i = 1; i <= m_pages; ++i)
        {
            if (i > 1)
                PageBreak();
            CString line;
            line.Format("Sida %d%s", i, m_text.GetString());
            PrintTextAt(0, line, 1);
        }
        return 1;
    }
    int m_pages;
    CString m_text;
};
