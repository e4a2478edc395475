#pragma once

// Small statement templates for the schedule tests, written straight into the closing's two
// templates: headings and sums with their ids, intervals and asset side, each template closed
// by its end marker, and account rows put below a heading as the placement puts them.

#include "statements/StatementContext.h"

#include <cstdint>
#include <memory>

class CTemplateBuilder
{
public:
    explicit CTemplateBuilder(CBrRrTreeNodePtrList& list) : m_list(list) {}

    // The end marker that closes a read template; rows added later go before it.
    void Close()
    {
        if (!EndsWithMarker())
            m_list.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    }

    // A heading: kind 0 at level 0, else kind 1.
    CBrRrMallNodeInfo* Heading(int level, uint32_t id, const char* name, const char* intervals = "",
                               bool assetSide = false)
    {
        CBrRrMallNodeInfo* row = Add(level, level == 0 ? BRRR_TOP_HEADING : BRRR_HEADING, id, name);
        row->m_Intervals = intervals;
        row->m_AssetSide = assetSide;
        return row;
    }
    CBrRrMallNodeInfo* Sum(int level, uint32_t id, const char* name) { return Add(level, BRRR_SUM, id, name); }

    // An account row below the heading, after its other content, as the account placement
    // makes it ("1510 Kundfordringar").
    CBrRrMallNodeInfo* Account(CBrRrMallNodeInfo* heading, const char* text, int condition = BALANCE_ALWAYS)
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(heading->m_level + 1, text, BRRR_ACCOUNT,
                                                       static_cast<uint32_t>(m_list.GetNextId()));
        row->m_BalanceCondition = condition;
        CBrRrMallNodeInfo* placed = row.get();
        m_list.InsertAfterContent(std::move(row), heading);
        return placed;
    }

private:
    bool EndsWithMarker() const
    {
        return m_list.GetCount() > 0 && m_list.GetAt(m_list.GetCount() - 1)->m_kind == BRRR_END;
    }

    // Before the end marker of a closed template with rows; else at the end.
    CBrRrMallNodeInfo* Add(int level, int kind, uint32_t id, const char* name)
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, name, kind, id);
        CBrRrMallNodeInfo* added = row.get();
        if (EndsWithMarker() && m_list.GetCount() > 1)
            m_list.InsertAfter(std::move(row), m_list.GetAt(m_list.GetCount() - 2));
        else
            m_list.Append(std::move(row));
        return added;
    }

    CBrRrTreeNodePtrList& m_list;
};
