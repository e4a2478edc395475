#pragma once

// The printed list of a closing's schedules: a heading block with the company and the fiscal
// year, then one line per schedule of the schedule tree with its title, indented by its level,
// and its number.

#include "print/PrintData.h"

class CBilageForteckning : public CPrintData
{
public:
    // all: every schedule; otherwise only the main schedules.
    explicit CBilageForteckning(bool all = true) : m_all(all) {}
    int Print(int /*value*/) override { return PrintList(m_all); }
    int PrintList(bool all);

private:
    void SetListFont(int percent, bool bold = false, bool underline = false);
    bool m_all;
};
