// The program's data host gives the function statement's stored figures the row table's names,
// and turns names stored in Swedish only into the table's two-language names.

#include "data/RRFunkFigures.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

#include <gtest/gtest.h>

TEST(FunctionStatementFiguresTest, TheDataHostResetsAndConvertsTheNames)
{
    CProgramDataHost host;
    CRRFunkFigures figures;
    figures[1].current = CNum2(5);
    figures[0].text = "x";
    host.ResetRRFunkFigures(figures);
    EXPECT_TRUE(figures[1].current.IsEmpty());
    EXPECT_TRUE(figures[1].previous.IsEmpty());
    EXPECT_EQ(figures[0].text, "Nettoomsättning^^Net sales");
    EXPECT_EQ(figures[9].text, "Rörelseresultat^^Operating profit ");
    EXPECT_EQ(figures[21].text, "Årets resultat^^Net profit for the year");

    // As an old closing has them: capitals of the table's text, a name of the user's own, and
    // the table's text at another position.
    figures[0].text = "NETTOOMSÄTTNING";
    figures[4].text = "Våra administrationskostnader";
    figures[5].text = "Nettoomsättning";
    host.RebuildRRFunkTexts(figures);
    EXPECT_EQ(figures[0].text, "Nettoomsättning^^Net sales");
    EXPECT_EQ(figures[4].text, "Våra administrationskostnader");
    EXPECT_EQ(figures[5].text, "Nettoomsättning");
    EXPECT_EQ(figures[21].text, "Årets resultat^^Net profit for the year");
}
