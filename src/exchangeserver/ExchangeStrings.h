#pragma once

// String ids of the exchange server's own table (resources/exchangeserver/strings).

enum : unsigned
{
    IDS_VYK_PROFILE_NAME = 4,        // "VYKEXCHANGE.INI"
    IDS_VYK_PROFILE_SECTION = 6,     // "QELM VykExchange"
    IDS_VYK_ASK_CANCEL_SEND = 107,
    IDS_VYK_SENT_CLOSING = 108,
    IDS_VYK_SENT_AUDIT = 109,
    IDS_VYK_SENT_GROUP = 110,
    IDS_VYK_RECEIVED = 112,
    IDS_VYK_ASK_RECEIVE_CLOSING = 113,
    IDS_VYK_ASK_RECEIVE_GROUP = 115,
    IDS_VYK_ASK_RECEIVE_AUDIT_FILE = 116,
    IDS_VYK_ASK_REPLACE_TRANSFER = 117,
    IDS_VYK_ASK_REPLACE_FILES = 118,
    IDS_VYK_WRONG_KIND = 119,
    IDS_VYK_WRITE_PROTECTED = 120,
    IDS_VYK_SIE_FOLDER = 121,        // "SIE-lager"
    IDS_VYK_DATA_FOLDER = 122,       // "VykData"
    IDS_VYK_TRANSFER_FOLDER = 123,   // "Transfer\"
    IDS_VYK_CLOSING_FOLDER = 125,    // "Ardeno"
    IDS_VYK_GROUP_FOLDER = 127,      // "Lumaro"
    IDS_VYK_GENERATING = 132,
    IDS_VYK_PROCESSING = 134,
    IDS_VYK_BAD_TRANSFER_NAME = 136,
    IDS_VYK_NOT_A_TRANSFER = 137,
    IDS_VYK_UNSENDABLE_NAME = 138,
    IDS_VYK_MAIL_FAILED = 607,
    IDS_VYK_NO_ORGNO = 34850,
    IDS_VYK_WRONG_COMPANY = 34851,
    IDS_VYK_OPEN_TITLE = 34852,
    IDS_VYK_SAVE_TITLE = 34853,
    IDS_VYK_FILTER = 34854,
    IDS_VYK_APP_TITLE = 57344,       // "QELM VykExchange"
};

// The folder names of a transfer: names on disk, the same in every installation, so they are
// not looked up (the table's 121, 122, 123, 125 and 127 hold the same texts).
inline constexpr const char* kSieFolder = "SIE-lager";
inline constexpr const char* kDataFolder = "VykData";
inline constexpr const char* kTransferFolder = "Transfer\\";
inline constexpr const char* kClosingFolder = "Ardeno";
inline constexpr const char* kGroupFolder = "Lumaro";
