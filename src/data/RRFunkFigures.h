#pragma once

// The figures of the function-classified income statement as the closing keeps them: 22 rows,
// each a current-year and a previous-year amount and a row text. The statement itself (its
// row table, its computation) belongs to the statement templates; the closing only stores the
// figures in its file header.

#include "platform/text/String.h"
#include "values/Num.h"

#include <array>

class CRRFunkFigures
{
public:
    static constexpr int kRows = 22;

    struct Row
    {
        CNum2 current;
        CNum2 previous;
        CString text;
    };

    // Every amount empty and every text empty.
    void Clear()
    {
        for (Row& row : m_rows)
            row = Row();
        for (Row& row : m_rows) {
            row.current.SetEmpty();
            row.previous.SetEmpty();
        }
    }

    // The row texts given anew (the statement's row table), the amounts kept.
    void ResetNames(const std::array<CString, kRows>& names)
    {
        for (int i = 0; i < kRows; ++i)
            m_rows[static_cast<size_t>(i)].text = names[static_cast<size_t>(i)];
    }

    // Carried to the next year: every previous-year amount takes the current one, and the
    // current one becomes empty.
    void RollYear()
    {
        for (Row& row : m_rows) {
            row.previous = row.current;
            row.current.SetEmpty();
        }
    }

    Row& operator[](int i) { return m_rows[static_cast<size_t>(i)]; }
    const Row& operator[](int i) const { return m_rows[static_cast<size_t>(i)]; }

private:
    std::array<Row, kRows> m_rows;
};
