#pragma once

// The link registry: which schedule rows carry which account, and which schedule blocks sum
// which field code. When an account changes, the registry tells the blocks that use it. The
// registry is not saved; schedules re-create their links when they are loaded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    void Clear()
    {
        m_links.clear();
        m_accountLinks.clear();
    }

    int GetCount() const { return static_cast<int>(m_links.size()); }
    const CDtUnikIdo& GetLink(int i) const { return *m_links[static_cast<size_t>(i)]; }

private:
    // A row has at most one account link: the links are found by their row, so that a schedule
    // that writes thousands of account rows does not look through all links for each of them.
    struct RowKey
    {
        int typeIndex;
        int blockId;
        int rowUniqueId;
        bool operator==(const RowKey&) const = default;
    };
    struct RowKeyHash
    {
        size_t operator()(const RowKey& key) const
        {
            uint64_t h = static_cast<uint32_t>(key.typeIndex);
            h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(key.blockId);
            h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(key.rowUniqueId);
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };

    // In the order they were made, which the users of the registry walk.
    std::vector<std::unique_ptr<CDtUnikIdo>> m_links;
    std::unordered_map<RowKey, CDtUnikIdo*, RowKeyHash> m_accountLinks;
};
