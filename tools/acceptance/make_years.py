#!/usr/bin/env python3
"""Writes the files of the acceptance road's second year and interim report, from the shared
company lindholm (tests/fixtures/acceptance/companies/lindholm.se, 2013):

- lindholm-2014.se: the same company's next year as a SIE 4 file. Its #IB 0 and #UB -1 are 2013's
  #UB 0, its #RES -1 2013's #RES 0; the vouchers dispose of 2013's result, decide and pay a
  dividend, trade, depreciate and book the result through 8999.
- lindholm-2014-expected.txt: the figures of the 2014 annual report and the balances the second
  year's schedules show.
- lindholm-h1.se: a SIE 3 file of 2013's first six months, #PSALDO per month of both years
  (2013-01 ... 2013-06 and 2012-01 ... 2012-06), with the opening balances of both years.
- lindholm-h1-sie4.se: the same records as a SIE 4 file, with the vouchers of the six months.
- lindholm-h1-expected.txt: the interim report's figures of both half years.

Every figure is computed here from the story's vouchers alone. The script stops, writing
nothing, when its arithmetic does not hold. Run it after changing a story and commit the files:

    python3 tools/acceptance/make_years.py
"""
import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BASE = os.path.join(ROOT, "tests", "fixtures", "acceptance", "companies", "lindholm.se")
OUT = os.path.join(ROOT, "tests", "fixtures", "acceptance", "years")


def fail(text):
    sys.exit("make_years: " + text)


def ore(text):
    sign = -1 if text.startswith("-") else 1
    whole, _, frac = text.lstrip("-").partition(".")
    return sign * (int(whole) * 100 + int((frac + "00")[:2]))


def amount(o):
    sign = "-" if o < 0 else ""
    o = abs(o)
    return "%s%d.%02d" % (sign, o // 100, o % 100)


def kronor(o):
    """Whole kronor as a statement in kr prints them: rounded half away from zero, groups of three."""
    k = (abs(o) + 50) // 100
    text = "{:,}".format(k).replace(",", " ")
    return ("-" if o < 0 and k else "") + text


def read_base():
    raw = open(BASE, "rb").read().decode("cp437")
    names, ub0, res0 = {}, {}, {}
    head = {}
    for line in raw.split("\r\n"):
        m = re.match(r'#KONTO (\d+) "(.*)"$', line)
        if m:
            names[int(m.group(1))] = m.group(2)
        m = re.match(r"#(UB|RES) 0 (\d+) (\S+)$", line)
        if m:
            (ub0 if m.group(1) == "UB" else res0)[int(m.group(2))] = ore(m.group(3))
        m = re.match(r"#(ORGNR|FNAMN) (.*)$", line)
        if m:
            head[m.group(1)] = m.group(2)
    return names, ub0, res0, head


NAMES, UB2013, RES2013, HEAD = read_base()
BALANCE = sorted(a for a in NAMES if a < 3000)
RESULT = sorted(a for a in NAMES if a >= 3000)


def v(series_no, date, text, *rows):
    total = sum(r[1] for r in rows)
    if total != 0:
        fail("voucher %s %s does not balance: %d" % (series_no, text, total))
    return (series_no, date, text, [(a, o) for a, o in rows])


def K(x):
    return int(round(x * 100))


# ---- 2014: the second year -------------------------------------------------------------------
RESULT_2013 = -UB2013[2099]  # 152 112, booked in 2099 at the end of 2013
DIVIDEND_2014 = K(70000)
SALES_2014 = K(2040000)
MATERIAL_2014 = K(730000)
WAGES_2014 = K(660000)
FEES_2014 = K(207372)  # 31.42 % of the wages
RENT_2014 = K(116000)
DEPRECIATION_2014 = K(28000)
NEW_MACHINE_2014 = K(60000)
CUSTOMERS_LEFT_2014 = K(255000)  # 1510 at the end of 2014
TAX_2014 = K(38000)

cash_in_2014 = UB2013[1510] + SALES_2014 * 5 // 4 - CUSTOMERS_LEFT_2014
V2014 = [
    v(1, "20140331", "Installationer (sammandrag)", (1510, SALES_2014 * 5 // 4), (3001, -SALES_2014), (2610, -SALES_2014 // 4)),
    v(2, "20140430", "Kundinbetalningar", (1930, cash_in_2014), (1510, -cash_in_2014)),
    v(3, "20140515", "Årets resultat 2013 enligt årsstämma", (2099, RESULT_2013), (2091, -RESULT_2013)),
    v(4, "20140515", "Beslutad utdelning", (2091, DIVIDEND_2014), (2898, -DIVIDEND_2014)),
    v(5, "20140531", "Utbetald utdelning", (2898, DIVIDEND_2014), (1930, -DIVIDEND_2014)),
    v(6, "20140610", "Ny maskin", (1220, NEW_MACHINE_2014), (1930, -NEW_MACHINE_2014)),
    v(7, "20141231", "Material", (4010, MATERIAL_2014), (2640, MATERIAL_2014 // 4), (1930, -(MATERIAL_2014 * 5 // 4))),
    v(8, "20141231", "Löner och avgifter", (7010, WAGES_2014), (7510, FEES_2014), (2710, -K(198000)),
      (2731, -FEES_2014), (1930, -(WAGES_2014 - K(198000)))),
    v(9, "20141231", "Skattekontot", (2710, K(198000)), (2731, FEES_2014), (2610, SALES_2014 // 4),
      (2640, -(MATERIAL_2014 // 4)), (2510, UB2013[2510] * -1),
      (1630, -(K(198000) + FEES_2014 + SALES_2014 // 4 - MATERIAL_2014 // 4 - UB2013[2510]))),
    v(10, "20141231", "Inbetalning skattekonto", (1630, K(198000) + FEES_2014 + SALES_2014 // 4 - MATERIAL_2014 // 4 - UB2013[2510]),
      (1930, -(K(198000) + FEES_2014 + SALES_2014 // 4 - MATERIAL_2014 // 4 - UB2013[2510]))),
    v(11, "20141231", "Hyra och övrigt", (5010, RENT_2014), (6530, K(23000)), (6570, K(2400)), (1930, -(RENT_2014 + K(25400)))),
    v(12, "20141231", "Avskrivningar", (7832, DEPRECIATION_2014), (1229, -DEPRECIATION_2014)),
    v(13, "20141231", "Skatt på årets resultat", (8910, TAX_2014), (2510, -TAX_2014)),
]
res2014 = defaultdict(int)
ub2014 = dict(UB2013)
for _, _, _, rows in V2014:
    for a, o in rows:
        if a >= 3000:
            res2014[a] += o
        else:
            ub2014[a] = ub2014.get(a, 0) + o
RESULT_2014 = -sum(res2014.values())
V2014.append(v(14, "20141231", "Årets resultat", (8999, RESULT_2014), (2099, -RESULT_2014)))
res2014[8999] += RESULT_2014
ub2014[2099] -= RESULT_2014
if sum(ub2014.values()) != 0:
    fail("2014's balance sheet does not balance")
if sum(res2014.values()) != 0:
    fail("2014's result accounts do not end at 0 after 8999")


def sum_range(bal, lo, hi):
    return sum(o for a, o in bal.items() if lo <= a <= hi)


def statement_rows(bal_now, res_now, bal_prev, res_prev, result_booked_now, result_booked_prev):
    """The rows of the expected figures, as the road reads them."""
    def result_of(res):
        return -sum_range(res, 3000, 8989)

    def equity(bal, res, booked):
        # The year's result counts once in the equity, whether booked in 2099 or not.
        return -sum_range(bal, 2000, 2099) + (0 if booked else result_of(res))

    rows = [
        ("Nettoomsättning", "3000-3799, sign turned", -sum_range(res_now, 3000, 3799), -sum_range(res_prev, 3000, 3799)),
        ("Rörelseresultat", "3000-7999, sign turned", -sum_range(res_now, 3000, 7999), -sum_range(res_prev, 3000, 7999)),
        ("Resultat efter finansiella poster", "3000-8799, sign turned", -sum_range(res_now, 3000, 8799), -sum_range(res_prev, 3000, 8799)),
        ("Resultat före skatt", "3000-8899, sign turned", -sum_range(res_now, 3000, 8899), -sum_range(res_prev, 3000, 8899)),
        ("Årets resultat", "3000-8989, sign turned", result_of(res_now), result_of(res_prev)),
        ("Summa tillgångar", "1000-1999", sum_range(bal_now, 1000, 1999), sum_range(bal_prev, 1000, 1999)),
        ("Obeskattade reserver", "2100-2199, sign turned", -sum_range(bal_now, 2100, 2199), -sum_range(bal_prev, 2100, 2199)),
        ("Summa eget kapital", "2000-2099, sign turned, and the year's result once: booked in 2099 or not",
         equity(bal_now, res_now, result_booked_now), equity(bal_prev, res_prev, result_booked_prev)),
        ("Summa eget kapital och skulder", "2000-2999, sign turned, and the year's result once",
         -sum_range(bal_now, 2000, 2999) + (0 if result_booked_now else result_of(res_now)),
         -sum_range(bal_prev, 2000, 2999) + (0 if result_booked_prev else result_of(res_prev))),
    ]
    if rows[5][2] != rows[8][2] or rows[5][3] != rows[8][3]:
        fail("the assets and the equity and liabilities differ: %s" % (rows,))
    return rows


def write_expected(path, title, shape, rows, equity=None, balances=None):
    lines = ["# Figures of %s, computed by tools/acceptance/make_years.py from the story's vouchers alone" % title,
             "# (not by the program), in whole kronor as a statement in \"kr\" prints them.",
             "# Shape: " + shape,
             "# Columns: row, accounts, this period, the previous period."]
    for name, accounts, now, prev in rows:
        lines.append("%s\t%s\t%s\t%s" % (name, accounts, kronor(now), kronor(prev)))
    if equity:
        lines.append("[Förändringar i eget kapital]")
        for name, o in equity:
            lines.append("%s\t\t%s" % (name, kronor(o)))
    if balances:
        lines.append("[Saldon]")
        lines.append("# account, this year's closing balance, last year's, in kronor and öre")
        for a, now, prev in balances:
            lines.append("%d\t%s\t%s" % (a, amount(now), amount(prev)))
    open(path, "w", encoding="utf-8", newline="\n").write("\n".join(lines) + "\n")


def sie_head(sietyp, gen, rar0, rar1):
    out = ["#FLAGGA 0", "#FORMAT PC8", "#SIETYP %d" % sietyp, '#PROGRAM "Bokföring Exempel" 5.1',
           '#GEN %s "AL"' % gen, "#ORGNR " + HEAD["ORGNR"], "#FNAMN " + HEAD["FNAMN"],
           "#RAR 0 %s %s" % rar0, "#RAR -1 %s %s" % rar1, "#KPTYP BAS2013", "#VALUTA SEK"]
    for a in sorted(NAMES):
        out.append('#KONTO %d "%s"' % (a, NAMES[a]))
    return out


def sie_vouchers(vouchers):
    out = []
    for no, date, text, rows in vouchers:
        out.append('#VER A %d %s "%s"' % (no, date, text))
        out.append("{")
        for a, o in rows:
            out.append("   #TRANS %d {} %s" % (a, amount(o)))
        out.append("}")
    return out


def write_sie(path, lines):
    open(path, "wb").write(("\r\n".join(lines) + "\r\n").encode("cp437"))


# ---- the 2014 file ---
lines = sie_head(4, "20150131", ("20140101", "20141231"), ("20130101", "20131231"))
for a in BALANCE:
    lines += ["#IB 0 %d %s" % (a, amount(UB2013.get(a, 0))), "#UB 0 %d %s" % (a, amount(ub2014.get(a, 0))),
              "#UB -1 %d %s" % (a, amount(UB2013.get(a, 0)))]
for a in RESULT:
    if a in res2014:
        lines.append("#RES 0 %d %s" % (a, amount(res2014[a])))
    if a in RES2013:
        lines.append("#RES -1 %d %s" % (a, amount(RES2013[a])))
lines += sie_vouchers(V2014)

rows2014 = statement_rows(ub2014, res2014, UB2013, RES2013, True, True)
equity_start = -sum_range(UB2013, 2000, 2099)
equity_2014 = [("Belopp vid årets ingång", equity_start), ("Utdelning", -DIVIDEND_2014), ("Nyemission", 0),
               ("Erhållna aktieägartillskott", 0), ("Fondemission", 0), ("Årets resultat", RESULT_2014),
               ("Belopp vid årets utgång", equity_start - DIVIDEND_2014 + RESULT_2014)]
if equity_2014[-1][1] != rows2014[7][2]:
    fail("2014's changes in equity do not end at its equity")
os.makedirs(OUT, exist_ok=True)
write_sie(os.path.join(OUT, "lindholm-2014.se"), lines)
write_expected(os.path.join(OUT, "lindholm-2014-expected.txt"), "lindholm-2014.se (%s, 20140101-20141231)" % HEAD["FNAMN"].strip('"'),
               "2013's result disposed to 2091, a dividend decided and paid, this year's result booked through 8999.",
               rows2014, equity_2014,
               [(a, ub2014.get(a, 0), UB2013.get(a, 0)) for a in (1220, 1229, 1510)])

# ---- the interim report: 2013's and 2012's first six months ---------------------------------
# 2012 begins where 2011 ended: the same balances as at the end of 2012, but with 2012's result
# still in the bank and not in 2099.
UB2012 = {}
raw = open(BASE, "rb").read().decode("cp437")
for line in raw.split("\r\n"):
    m = re.match(r"#UB -1 (\d+) (\S+)$", line)
    if m:
        UB2012[int(m.group(1))] = ore(m.group(2))
# 2012's result, booked in 2099 at the end of 2012 (lindholm's #UB -1 2099).
RESULT_2012 = -UB2012[2099]
IB2012 = dict(UB2012)
IB2012[2099] += RESULT_2012
IB2012[1930] -= RESULT_2012
if sum(IB2012.values()) != 0 or sum(UB2012.values()) != 0:
    fail("the opening balances of 2012 do not balance")


def half_year(year, sales):
    """Six months of trade: each month's sales, material, wages, fees and rent, paid through the bank."""
    out = []
    no = 1
    for month, s in enumerate(sales, start=1):
        date = "%d%02d28" % (year, month)
        material = s * 35 // 100
        wages = K(53000)
        fees = wages * 3142 // 10000
        rent = K(9000)
        out.append(v(no, date, "Försäljning", (1510, s * 5 // 4), (3001, -s), (2610, -(s // 4)))); no += 1
        out.append(v(no, date, "Kundinbetalningar", (1930, s * 5 // 4 - K(5000)), (1510, -(s * 5 // 4 - K(5000))))); no += 1
        out.append(v(no, date, "Material", (4010, material), (2640, material // 4), (1930, -(material * 5 // 4)))); no += 1
        out.append(v(no, date, "Löner och avgifter", (7010, wages), (7510, fees), (1930, -(wages + fees)))); no += 1
        out.append(v(no, date, "Hyra", (5010, rent), (1930, -rent))); no += 1
    out.append(v(no, "%d0630" % year, "Avskrivningar", (7832, K(14000)), (1229, -K(14000))))
    return out


H1_2013 = half_year(2013, [K(150000), K(160000), K(165000), K(160000), K(165000), K(160000)])
H1_2012 = half_year(2012, [K(150000), K(150000), K(155000), K(150000), K(155000), K(150000)])


def periods(vouchers):
    per = defaultdict(int)
    for _, date, _, rows in vouchers:
        for a, o in rows:
            per[(date[:6], a)] += o
    return per


P2013, P2012 = periods(H1_2013), periods(H1_2012)
IB2013 = dict(UB2012)  # = lindholm's #IB 0


def period_balances(opening, per):
    bal = dict(opening)
    res = defaultdict(int)
    for (_, a), o in per.items():
        if a >= 3000:
            res[a] += o
        else:
            bal[a] = bal.get(a, 0) + o
    return bal, res


BAL_H1_2013, RES_H1_2013 = period_balances(IB2013, P2013)
BAL_H1_2012, RES_H1_2012 = period_balances(IB2012, P2012)
for bal, res in ((BAL_H1_2013, RES_H1_2013), (BAL_H1_2012, RES_H1_2012)):
    if sum(bal.values()) + sum(res.values()) != 0:
        fail("a half year's balances and results do not sum to 0")


def interim_lines(sietyp, with_vouchers):
    out = sie_head(sietyp, "20130705", ("20130101", "20131231"), ("20120101", "20121231"))
    for a in BALANCE:
        out += ["#IB 0 %d %s" % (a, amount(IB2013.get(a, 0))), "#UB 0 %d %s" % (a, amount(BAL_H1_2013.get(a, 0))),
                "#IB -1 %d %s" % (a, amount(IB2012.get(a, 0))), "#UB -1 %d %s" % (a, amount(UB2012.get(a, 0)))]
    for a in RESULT:
        if a in RES_H1_2013:
            out.append("#RES 0 %d %s" % (a, amount(RES_H1_2013[a])))
        if a in RES2013_PREV:
            out.append("#RES -1 %d %s" % (a, amount(RES2013_PREV[a])))
    for year, per in ((0, P2013), (-1, P2012)):
        for (period, a), o in sorted(per.items()):
            out.append("#PSALDO %d %s %d {} %s" % (year, period, a, amount(o)))
    if with_vouchers:
        out += sie_vouchers(H1_2013)
    return out


RES2013_PREV = {}
for line in raw.split("\r\n"):
    m = re.match(r"#RES -1 (\d+) (\S+)$", line)
    if m:
        RES2013_PREV[int(m.group(1))] = ore(m.group(2))

rows_h1 = statement_rows(BAL_H1_2013, RES_H1_2013, BAL_H1_2012, RES_H1_2012, False, False)
write_sie(os.path.join(OUT, "lindholm-h1.se"), interim_lines(3, False))
write_sie(os.path.join(OUT, "lindholm-h1-sie4.se"), interim_lines(4, True))
write_expected(os.path.join(OUT, "lindholm-h1-expected.txt"), "lindholm-h1.se (%s, 20130101-20130630)" % HEAD["FNAMN"].strip('"'),
               "six months of 2013 against the same six of 2012, #PSALDO per month; the period's result is not booked.",
               rows_h1, None,
               [(a, BAL_H1_2013.get(a, 0), BAL_H1_2012.get(a, 0)) for a in BALANCE])
print("make_years: wrote", OUT)
