#include "data/VerifTable.h"

#include "data/DbfColumns.h"
#include "data/DbfFile.h"
#include "data/DbfReader.h"
#include "data/TransHanterare.h"
#include "values/StrUtil.h"

#include <unordered_map>

namespace {

void ReadDate(CDbfReader& table, int& record, const char* column, CPDateEx& date)
{
    CString text;
    if (!table.GetFieldValue(record, column, text))
        return;
    if (!date.ParseText(text) && !text.IsEmpty())
        date.SetBlank();
}

template <class IntField>
void ReadInt(CDbfReader& table, int& record, const char* column, IntField& value)
{
    int number = 0;
    if (ReadIntegerColumn(table, record, column, number))
        value.SetValue(number);
}

// An amount column into a row's amount field (the field keeps its value when the column is absent).
void ReadRowAmount(CDbfReader& table, int& record, const char* column, CRowNum2& field)
{
    CNum2 value = field;
    ReadAmountColumn(table, record, column, value, NUMCHAR_NONE);
    field = value;
}

} // namespace

bool ReadTransactionTables(CTransHanterare& store, const char* folder, bool* damaged)
{
    if (damaged)
        *damaged = false;
    store.Clear();
    // The first transaction of each number, which the rows attach to.
    std::unordered_map<int, CTrans*> byNumber;
    CString text;

    CDbfReader verif;
    const bool haveVerif = verif.Open(TableFilePath(folder, "VERIF.DBF"));
    if (haveVerif) {
        // The memo file is opened once for the whole table; without it the transactions come
        // without texts.
        CDbtMemoFile memo;
        memo.Open(TableFilePath(folder, "VERIF.DBT"), verif.HasDbaseFourMemos());
        for (int n = 0; verif.GetFieldValue(n, "VERNR", text); ++n) {
            CTrans* trans = store.AppendTransaction();
            trans->m_Stored = true;
            trans->m_Number.SetValue(TableInteger(text));
            trans->m_Date.Change([&](CPDateEx& date) { ReadDate(verif, n, "DATUM", date); });
            ReadOemColumn(verif, n, "SIGNATUR", trans->m_Signature);
            trans->m_SavedDate.Change([&](CPDateEx& date) { ReadDate(verif, n, "SPARADDAT", date); });
            trans->m_ExportDate.Change([&](CPDateEx& date) { ReadDate(verif, n, "EXPORTDAT", date); });
            // Block 0 of a memo file is its header, never a text: an empty or zero memo field
            // means the transaction has no texts.
            if (memo.IsOpen() && verif.GetFieldValue(n, "MEMO", text) && TableInteger(text) > 0) {
                CString texts;
                if (memo.Read(TableInteger(text), texts) == CDbtMemoFile::MemoDamaged) {
                    // A memo that runs past its file is a damaged table, not a transaction
                    // without texts.
                    store.Clear();
                    if (damaged)
                        *damaged = true;
                    return false;
                }
                texts.Trim();
                if (!verif.IsAnsiCodePage())
                    OemToAnsiInPlace(texts);
                const int tab = texts.Find('\t');
                trans->m_Text = tab < 0 ? texts : texts.Left(tab);
                trans->m_Comment = tab < 0 ? CString() : texts.Mid(tab + 1);
            }
            if (verif.GetFieldValue(n, "BOKASEJ", text))
                trans->m_State.SetValue(text.CompareNoCase("T") == 0 ? TRANSSTATE_BOKFORES_EJ : TRANSSTATE_NOT_EXPORTED);
            // An export date outranks the "not to be booked" mark: the transaction left.
            if (trans->m_ExportDate.IsSet())
                trans->m_State.SetValue(TRANSSTATE_EXPORTED);
            byNumber.emplace(trans->m_Number.GetValue(), trans);
        }
        verif.Close();
    }

    CDbfReader verrad;
    if (verrad.Open(TableFilePath(folder, "VERRAD.DBF"))) {
        for (int n = 0; verrad.GetFieldValue(n, "VERNR", text); ++n) {
            auto row = std::make_unique<CTransRad>();
            const int number = TableInteger(text);
            row->m_TransNumber.SetValue(number);
            ReadInt(verrad, n, "RAD", row->m_RowNumber);
            ReadInt(verrad, n, "KONTO", row->m_Account);
            auto dimension = [&](const char* column) {
                CRowText text;
                ReadOemColumn(verrad, n, column, text);
                return text;
            };
            row->SetResultUnit(dimension("RESENH"));
            row->SetProject(dimension("PROJ"));
            row->SetSubAccount(dimension("SUBKONTO"));
            ReadRowAmount(verrad, n, "DEBET", row->m_Debit);
            ReadRowAmount(verrad, n, "KREDIT", row->m_Credit);
            CRowNum2 balanceAfter = row->GetBalanceAfter();
            ReadRowAmount(verrad, n, "SALDOEFT", balanceAfter);
            row->SetBalanceAfter(balanceAfter);
            ReadOemColumn(verrad, n, "INFO", row->m_RowText);
            auto owner = byNumber.find(number);
            if (owner != byNumber.end())
                owner->second->m_Rows.push_back(std::move(row));
        }
    }

    store.Renumber();
    return haveVerif;
}
