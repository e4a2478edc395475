#pragma once

// The SIE writer: the open closing as an SIE file in code page 437. Three kinds: 0 the chart
// with balances (SIE 1), 1 all transactions with the chart and balances (SIE 4: the imported
// vouchers and the closing transactions), 2 the posting orders (SIE 4: the chart and the closing
// transactions to be posted, no balances).
//
// The file is written beside the target under a temporary name and renamed over the target only
// when every write succeeded, so that a failed export leaves an existing file as it was.

#include "platform/text/String.h"
#include "system/WriteFile.h"

#include <string>
#include <string_view>

class CTrans;
class CTransHanterare;

class CExpSIE
{
public:
    CExpSIE() = default;
    CExpSIE(const CExpSIE&) = delete;
    CExpSIE& operator=(const CExpSIE&) = delete;
    virtual ~CExpSIE();

    // kind 0, 1 or 2; voucherCount: the VER records written; leaveOutNotBooked: closing
    // transactions marked "Bokföres ej" are left out (kind 2 leaves them out anyway).
    bool Export(const CString& path, int kind, int& voucherCount, bool leaveOutNotBooked);

private:
    bool WriteLine(const CString& text);
    bool WriteText(std::string_view text);
    bool WriteHead();
    bool WriteAccounts();
    bool WriteBalances();
    bool WriteVouchers(int& voucherCount, bool leaveOutNotBooked);
    bool WriteVoucher(const CTrans& voucher, int& voucherCount);

    int m_kind = 0;
    CPWriteFile m_file;
    bool m_writeFailed = false;
    // The accounts and voucher rows whose amounts cannot be read, as the warning names them.
    CString m_unreadableAccounts;
    CString m_unreadableRows;
    // The bytes of the line being written, kept for the next.
    std::string m_line;
};

// Registers with the start-up registry the service through which the SIE export commands write
// their files: one CExpSIE for each export.
void RegisterSieWriterService();
