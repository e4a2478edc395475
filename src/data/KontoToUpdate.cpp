/*
 * Keeps the links in one owning list and indexes the account links by row in a map of plain
 * pointers into that list. Adding or removing an account link must therefore change both
 * containers. Field-code links are in the list alone and are found by a scan.
 */
#include "data/KontoToUpdate.h"

#include "data/DataHost.h"

void CKontoToUpdate::AddFieldCodeLink(int typeIndex, int blockId, int fieldCode)
{
    for (const auto& link : m_links) {
        if (link->m_Kind == LINK_FIELD_CODE && link->m_BlockTypeIndex == typeIndex && link->m_BlockId == blockId &&
            link->m_FieldCode == fieldCode)
            return;
    }
    auto link = std::make_unique<CDtUnikIdo>();
    link->m_RowUniqueId = -1;
    link->m_BlockTypeIndex = typeIndex;
    link->m_BlockId = blockId;
    link->m_Account = -1;
    link->m_FieldCode = fieldCode;
    link->m_Kind = LINK_FIELD_CODE;
    m_links.push_back(std::move(link));
}

void CKontoToUpdate::SetAccountLink(int typeIndex, int blockId, int rowUniqueId, int account)
{
    int oldAccount = 0;
    const RowKey key{typeIndex, blockId, rowUniqueId};
    if (auto found = m_accountLinks.find(key); found != m_accountLinks.end()) {
        if (account != 0) {
            // The old account is kept for the window test below: a row moved from 1930 to 1940
            // must also refresh a window showing 1930, which has lost the row.
            oldAccount = found->second->m_Account;
            found->second->m_Account = account;
        } else {
            // Frees the found link, and oldAccount stays 0.
            RemoveLinks(typeIndex, blockId, rowUniqueId);
        }
    } else {
        auto link = std::make_unique<CDtUnikIdo>();
        link->m_RowUniqueId = rowUniqueId;
        link->m_BlockTypeIndex = typeIndex;
        link->m_BlockId = blockId;
        link->m_Account = account;
        link->m_FieldCode = -1;
        link->m_Kind = LINK_ACCOUNT;
        m_accountLinks.emplace(key, link.get());
        m_links.push_back(std::move(link));
    }

    CDataHost& host = GetDataHost();
    int shown = host.GetAnalysisWindowAccount();
    if (shown == 0)
        return;
    bool newKnown = account != 0;
    bool oldKnown = oldAccount != 0;
    // With both accounts unknown, as after a deletion, the shown account may be the one affected,
    // so the window is refreshed anyway.
    if ((newKnown && account == shown) || (oldKnown && oldAccount == shown) || (!newKnown && !oldKnown))
        host.RefreshAnalysisWindow(shown);
}

void CKontoToUpdate::RemoveLinks(int typeIndex, int blockId, int rowUniqueId)
{
    std::erase_if(m_links, [&](const std::unique_ptr<CDtUnikIdo>& link) {
        if (link->m_BlockTypeIndex != typeIndex || link->m_BlockId != blockId)
            return false;
        if (rowUniqueId != -1 && (link->m_Kind != LINK_ACCOUNT || link->m_RowUniqueId != rowUniqueId))
            return false;
        // The index entry goes while the link still exists; otherwise the map would keep a pointer
        // to a freed link.
        if (link->m_Kind == LINK_ACCOUNT)
            m_accountLinks.erase(RowKey{link->m_BlockTypeIndex, link->m_BlockId, link->m_RowUniqueId});
        return true;
    });
}
