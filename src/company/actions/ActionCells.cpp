/*
 * Converts between an action post and the text of its grid cells, with ActionCellText reading a
 * column and StoreActionCell writing one. Both use "1" for a ticked mark, so a text read from that
 * column can be stored back.
 */
#include "company/actions/ActionCells.h"

#include "data/DataHost.h"
#include "values/StrFormat.h"

CString ActionCellText(const CAtgardPost& post, int col)
{
    switch (col) {
    case ATGCOL_KONTROLL: return post.Kontroll;
    case ATGCOL_KLAR: return post.Klar.GetValue() == 1 ? "1" : "0";
    case ATGCOL_DATUM:
    {
        const CPDate& date = post.Datum;
        if (!date.IsValid() || date.IsBlank())
            return CString();
        return StrFormat("%D", date);
    }
    case ATGCOL_SIGN: return post.Signatur;
    case ATGCOL_KOMMENTAR: return post.Kommentar;
    case ATGCOL_HANVISNING: return post.Hanvisning;
    case ATGCOL_KOMMENTAR_FG: return post.KommentarFgAr;
    case ATGCOL_HANVISNING_FG: return post.HanvisningFgAr;
    default: return CString();
    }
}

void StoreActionCell(CAtgardPost& post, int col, const CString& text)
{
    // Runs ahead of the switch, so it applies whatever the column, even one that stores nothing.
    post.FromPrevYear.SetValue(0);
    switch (col) {
    case ATGCOL_KONTROLL: post.Kontroll = text; break;
    case ATGCOL_KLAR:
        if (text.CompareNoCase("1") == 0) {
            post.Klar.SetValue(1);
            // Ticking keeps a valid date that is already there, and likewise a signature, so
            // ticking again after an untick does not replace them.
            if (!post.Datum.IsValid() || post.Datum.IsBlank())
                post.Datum = CPDate::CPDateToday();
            if (CString(post.Signatur).IsEmpty())
                post.Signatur = GetDataHost().GetUserSignature();
        } else {
            post.Klar.SetValue(0);
        }
        break;
    case ATGCOL_DATUM:
        if (text.IsEmpty())
            post.Datum.SetBlank();
        else
            post.Datum.SetFromText(text);
        break;
    case ATGCOL_SIGN: post.Signatur = text; break;
    case ATGCOL_KOMMENTAR: post.Kommentar = text; break;
    case ATGCOL_HANVISNING: post.Hanvisning = text; break;
    default: break;
    }
}
