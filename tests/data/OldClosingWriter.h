/*
 * Produces the file bin/BlkData.bin of a closing in a chosen format version. WriteClosing creates
 * the folder and the file, lets WriteHeader write the fields that version has, and then adds the
 * chart and the zero counts of the stores. The version alone decides which fields are present, so
 * a wrong condition or a changed order shifts everything after it for the reader. The chart is
 * taken from the global account store, which a test must fill before the call if it wants accounts
 * in the file.
 */
#pragma once

// Writes closing files as older program versions wrote them: the header items of the given
// format version, then (from 77 on) the chart and (from 79 on) empty transaction stores, so
// that the opener can be tried on every path an older closing takes.

#include "data/KontoHanterare.h"
#include "data/RRFunkFigures.h"
#include "system/WriteFile.h"

#include <filesystem>
#include <string>

namespace oldclosing {

// Holds what the tests vary. The default version 70 lies below 77, so its file ends with the
// header and the accounts have to come from elsewhere.
struct Header
{
    int version = 70;
    std::string companyName = "Gamla Åkeriet AB";
    std::string bookedSeries = "A";
    std::string unbookedSeries = "BE";
    bool electronicReport = false;
    int closingLocked = 0;
};

inline void WriteHeader(CPCacheFile& f, const Header& h)
{
    const int v = h.version;
    auto flag = [&](bool b) { f.WriteInt(b ? 1u : 0u); };
    auto num = [&](int n) { f.WriteInt(static_cast<uint32_t>(n)); };
    auto text = [&](const char* t) { f.WriteString(t); };
    text("QAD");
    num(v);
    f.SetVersion(v);
    if (v >= 51)
        flag(false);
    text(h.companyName.c_str());
    if (v < 40) {
        text("Gamla Åkeriet AB");
        text("556000-0000");
        text("");
    }
    text("2013-01-01");
    text("2013-12-31");
    if (v >= 7) {
        text("2012-01-01");
        text("2012-12-31");
    }
    if (v >= 92)
        flag(h.electronicReport);
    if (v >= 94)
        flag(false);
    if (v >= 54) {
        text("");
        text("");
    }
    if (v >= 99) {
        num(0);
        flag(false);
    }
    if (v >= 132)
        flag(false);
    if (v >= 20) {
        text("2013-12-31");
        text("2012-12-31");
    }
    num(0); // amount unit
    num(0); // template layout
    num(2); // chart type
    text("");
    text(h.bookedSeries.c_str());
    num(1);
    if (v >= 59) {
        num(1);
        text(h.unbookedSeries.c_str());
        num(1);
    }
    num(0);
    num(0);
    if (v >= 115)
        num(0);
    num(0);
    if (v >= 5)
        num(1);
    num(-1);
    if (v >= 50)
        num(-1);
    if (v >= 8)
        num(-1);
    if (v >= 35) {
        num(-1);
        num(-1);
    }
    if (v >= 50)
        num(-1);
    num(0);
    num(2);
    if (v >= 49)
        num(0);
    if (v >= 81)
        num(0);
    // From version 100 on there are two amounts for each of kRows rows, followed by kRows texts.
    // Older versions have plain texts instead: version 70 has 30 of them, version 30 has 10 and
    // version 4 has none.
    if (v >= 100) {
        for (int i = 0; i < CRRFunkFigures::kRows; ++i) {
            f.WriteNum2(CNum2());
            f.WriteNum2(CNum2());
        }
        for (int i = 0; i < CRRFunkFigures::kRows; ++i)
            text("");
    } else if (v >= 6) {
        for (int i = 0; i < 10; ++i)
            text("");
        if (v >= 38)
            for (int i = 0; i < 20; ++i)
                text("");
    }
    if (v >= 56) {
        text("");
        flag(false);
    }
    // Version 10 has three numbers here and later ones four, the additional one standing first.
    if (v >= 10) {
        if (v >= 11)
            num(1);
        num(0);
        num(0);
        num(0);
    }
    if (v >= 53)
        num(0);
    // A field of versions 111 to 113 only, so it needs an upper limit as well.
    if (v >= 111 && v <= 113)
        num(0);
    if (v >= 19) {
        // The lock setting reaches the file only from version 19 on; for an older version
        // Header::closingLocked has no effect.
        num(h.closingLocked);
        num(0);
        text("");
        text("");
    }
    if (v >= 29)
        text("");
    if (v >= 109)
        text("");
    if (v >= 42) {
        text("Bruttovinst\tBruttoförlust");
        text("3000-7999");
    }
    if (v >= 65)
        flag(false);
    if (v >= 66)
        flag(false);
    if (v >= 71)
        flag(true);
    if (v >= 73)
        text("2014-01-15");
    if (v >= 76)
        num(0);
    if (v >= 102)
        num(0);
    if (v >= 119)
        num(0);
    if (v >= 84)
        num(0);
    if (v >= 86)
        for (int i = 0; i < 14; ++i)
            text("");
    if (v >= 87)
        text("");
    if (v >= 88)
        text("");
    if (v >= 91)
        text("xx aktier");
    if (v >= 95) {
        text("");
        text("");
    }
    if (v >= 96) {
        text("");
        text("");
    }
    // The conditions follow the place in the file, not the age of a field: these five pairs exist
    // from version 78 but stand after fields that begin with 96.
    if (v >= 78)
        for (int i = 0; i < 5; ++i) {
            num(-1);
            num(-1);
        }
}

// The header and, as the version has them, the chart of `chart` (from 77) and empty stores of
// closing transactions (from 79) and vouchers (from 121). Returns false when it cannot write.
inline bool WriteClosing(const std::filesystem::path& closingFolder, const Header& h)
{
    std::filesystem::create_directories(closingFolder / "bin");
    CPWriteFile f;
    std::string path = (closingFolder / "bin" / "BlkData.bin").string();
    // The create mode empties an existing file, so a test can write the same closing again for its
    // next case.
    if (!f.Open(path.c_str(), CFile::typeBinary | CFile::modeCreate | CFile::modeReadWrite))
        return false;
    WriteHeader(f, h);
    if (h.version >= 77 && !GetKontoHanterare().WriteToStream(f))
        return false;
    // The zeros depend on the version: none at 70, one at 100, four at 121 (one here and three
    // below) and six at 125.
    if (h.version >= 79) {
        f.WriteInt(0);
        if (h.version >= 125) {
            f.WriteInt(0);
            f.WriteInt(0);
        }
    }
    if (h.version >= 121) {
        f.WriteInt(0);
        f.WriteInt(0);
        f.WriteInt(0);
    }
    bool ok = f.IsOk();
    // Close stands first so that it runs even after a failed write, and the state was read before
    // it so that such a failure still reaches the result.
    return f.Close() && ok;
}

} // namespace oldclosing
