#pragma once

// The link registry: which schedule rows carry which account, and which schedule blocks sum
// which field code. When an account changes, the registry tells the blocks that use it. The
// registry is not saved; schedules re-create their links when they are loaded.

#include <memory>
#include <vector>

enum : int {
    LINK_ACCOUNT = 0,
    LINK_FIELD_CODE = 1,
};

// One link. An account link has field code -1; a field-code link has row id and account -1.
class CDtUnikIdo
{
public:
    virtual ~CDtUnikIdo() = default;

    int m_RowUniqueId = -1;
    int m_BlockTypeIndex = 0;
    int m_BlockId = 0;
    int m_Account = -1;
    int m_FieldCode = -1;
    int m_Kind = LINK_ACCOUNT;
};

class CKontoToUpdate
{
public:
    // Appends a field-code link unless an equal one exists.
    void AddFieldCodeLink(int typeIndex, int blockId, int fieldCode);
    // Points the row's account link at the account: a found link takes the new account (or is
    // deleted for account 0); a missing one is appended, also for account 0. The open
    // account-analysis window is refreshed when the change concerns the account it shows.
    void SetAccountLink(int typeIndex, int blockId, int rowUniqueId, int account);
    // Row id -1: every link of the block; otherwise the account links of that row.
    void RemoveLinks(int typeIndex, int blockId, int rowUniqueId);
    void Clear() { m_links.clear(); }

    int GetCount() const { return static_cast<int>(m_links.size()); }
    const CDtUnikIdo& GetLink(int i) const { return *m_links[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<CDtUnikIdo>> m_links;
};
