/*
 * Declares the fields of a form that is filled in by hand, using id tables so that each row's
 * account or bank, text and amount stay together.
 */
#include "schedules/balances/Blk050.h"

using namespace balancefields;

namespace {

// A ledger row: account, text, amount.
struct LedgerRow
{
    int account, text, amount;
};
// A statement row of the bank sections: bank, account number text, amount.
struct BankRow
{
    int bank, number, amount;
};

// The gaps in the ids belong to the other tables and to the two single amounts: 1070 is a
// difference and 1080 an amount of its own.
constexpr LedgerRow kLedgerRows[] = {{1010, 1020, 1030}, {1040, 1050, 1060}, {1090, 1100, 1110},
                                     {1120, 1130, 1140}, {1220, 1230, 1240}, {1250, 1260, 1270},
                                     {1350, 1360, 1370}, {1380, 1390, 1400}};
// The account number is a text field here, unlike the ledger accounts, which are whole numbers.
constexpr BankRow kBankRows[] = {{1160, 1170, 1180}, {1190, 1200, 1210}, {1290, 1300, 1310}, {1320, 1330, 1340}};
constexpr int kDifferences[] = {1070, 1150, 1280, 1410};

} // namespace

CBlk050::CBlk050()
{
    SetTypeIndex(64);
    m_fields.AddAmount(this, 1000);
    m_fields.AddAmount(this, 1080);
    for (const LedgerRow& row : kLedgerRows) {
        m_fields.AddLong(this, row.account, 9999);
        m_fields.AddText(this, row.text, kBig);
        m_fields.AddAmount(this, row.amount);
    }
    for (const BankRow& row : kBankRows) {
        m_fields.AddText(this, row.bank, kBig);
        m_fields.AddText(this, row.number, kBig);
        m_fields.AddAmount(this, row.amount);
    }
    for (int id : kDifferences) {
        // The field has to be added before it can be disabled.
        m_fields.AddAmount(this, id);
        SetFieldEnabled(id, false);
    }
}
