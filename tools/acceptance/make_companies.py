#!/usr/bin/env python3
"""Writes four made-up companies of the acceptance folder, each a SIE 4 file (code page 437,
CR LF) and its expected figures (UTF-8, LF), into tests/fixtures/acceptance/companies:

  hamnviken     a partnership (handelsbolag), two partners, both years' results booked
  odalfors      an economic association, member contributions paid in and paid back
  skogsglantan  a non-profit association with a loss booked through 8999
  tallkrogen    an aktiebolag whose opening balances lack last year's unbooked result

Each company is a story: the balances at the end of the previous year, the previous year's
income statement, and this year's vouchers. The file's #UB 0 is #IB 0 plus the vouchers' rows
and its #RES 0 the vouchers' rows. The expected figures come from the bookkeeping rules alone:
every account counts where its BAS number puts it, the year's result counts once in the equity
whether it is booked or not, and the changes in equity run from last year's closing equity
through what the vouchers did to the equity to this year's. The script checks its arithmetic
and then reads the written files back with a routine of its own.

Standard library only. Run from anywhere:  python3 tools/acceptance/make_companies.py
Running it again writes the same bytes.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'tests', 'fixtures', 'acceptance', 'companies'))

# The names of the accounts the stories use, as the BAS 2013 chart gives them.
NAMES = {
    1220: 'Inventarier och verktyg',
    1229: 'Ackumulerade avskrivningar på inventarier och verktyg',
    1410: 'Lager av råvaror',
    1460: 'Lager av handelsvaror',
    1510: 'Kundfordringar',
    1630: 'Avräkning för skatter och avgifter (skattekonto)',
    1910: 'Kassa',
    1930: 'Företagskonto/affärskonto',
    2010: 'Eget kapital',
    2013: 'Övriga egna uttag',
    2018: 'Övriga egna insättningar',
    2019: 'Årets resultat',
    2020: 'Eget kapital, delägare 2',
    2023: 'Övriga egna uttag, delägare 2',
    2028: 'Övriga egna insättningar, delägare 2',
    2029: 'Årets resultat, delägare 2',
    2067: 'Balanserad vinst eller förlust/balanserat kapital',
    2069: 'Årets resultat',
    2081: 'Aktiekapital',
    2083: 'Medlemsinsatser',
    2086: 'Reservfond',
    2091: 'Balanserad vinst eller förlust',
    2098: 'Vinst eller förlust från föregående år',
    2099: 'Årets resultat',
    2350: 'Andra långfristiga skulder till kreditinstitut',
    2440: 'Leverantörsskulder',
    2510: 'Skatteskulder',
    2610: 'Utgående moms, 25 %',
    2620: 'Utgående moms, 12 %',
    2640: 'Ingående moms',
    2710: 'Personalskatt',
    2731: 'Avräkning lagstadgade sociala avgifter',
    2898: 'Outtagen vinstutdelning',
    2990: 'Övriga upplupna kostnader och förutbetalda intäkter',
    3001: 'Försäljning inom Sverige, 25 % moms',
    3002: 'Försäljning inom Sverige, 12 % moms',
    3004: 'Försäljning inom Sverige, momsfri',
    3985: 'Erhållna statliga bidrag',
    3987: 'Erhållna kommunala bidrag',
    4010: 'Inköp material och varor',
    5010: 'Lokalhyra',
    5020: 'El för belysning',
    5410: 'Förbrukningsinventarier',
    5460: 'Förbrukningsmaterial',
    5611: 'Drivmedel för personbilar',
    5810: 'Biljetter',
    6110: 'Kontorsmateriel',
    6310: 'Företagsförsäkringar',
    6530: 'Redovisningstjänster',
    6570: 'Bankkostnader',
    6980: 'Föreningsavgifter',
    7010: 'Löner till kollektivanställda',
    7210: 'Löner till tjänstemän',
    7510: 'Arbetsgivaravgifter 31,42 %',
    7832: 'Avskrivningar på inventarier och verktyg',
    8311: 'Ränteintäkter från bank',
    8410: 'Räntekostnader för långfristiga skulder',
    8910: 'Skatt som belastar årets resultat',
    8999: 'Årets resultat',
}

# What a voucher does to the equity (accounts 2000-2099). A voucher that touches the equity
# names one of these; the changes in equity add them up.
UTTAG = 'Egna uttag'                 # an owner's withdrawal (x1-x3 of the owner's block)
INSATTNING = 'Egna insättningar'     # an owner's deposit (x7-x8)
UTDELNING = 'Utdelning'              # a dividend decided: free equity to a debt (2898)
INBETALDA = 'Inbetalda insatser'     # member contributions paid in
ATERBETALDA = 'Återbetalda insatser' # member contributions paid back
MOVE = 'move'        # between equity accounts only (a disposition, a reserve, an owner's closing)
BOOKING = 'booking'  # the year's result booked through 8999

# The forms: the #FTYP, the words of the header, the accounts holding the year's result, and
# the rows of the changes-in-equity table with what each adds up (None: the opening, the
# year's result, the closing).
FORMS = {
    'HB': {
        'ftyp': 'HB',
        'text': 'a partnership (handelsbolag, #FTYP HB)',
        'result_accounts': (2019, 2029, 2039, 2049),
        'rows': ['Belopp vid årets ingång', UTTAG, INSATTNING, 'Årets resultat', 'Belopp vid årets utgång'],
    },
    'EK': {
        'ftyp': 'EK',
        'text': 'an economic association (ekonomisk förening, #FTYP EK)',
        'result_accounts': (2099,),
        'rows': ['Belopp vid årets ingång', UTDELNING, INBETALDA, ATERBETALDA, 'Årets resultat',
                 'Belopp vid årets utgång'],
    },
    'I': {
        'ftyp': 'I',
        'text': 'a non-profit association (ideell förening, #FTYP I)',
        'result_accounts': (2069,),
        'rows': ['Belopp vid årets ingång', 'Årets resultat', 'Belopp vid årets utgång'],
    },
    'AB': {
        'ftyp': 'AB',
        'text': 'an aktiebolag (#FTYP AB)',
        'result_accounts': (2099,),
        'rows': ['Belopp vid årets ingång', UTDELNING, 'Årets resultat', 'Belopp vid årets utgång'],
    },
}


def V(date, text, rows, kind=None):
    """A voucher: its date, its text, its rows (account, kronor), what it does to the equity."""
    return {'date': date, 'text': text, 'rows': rows, 'kind': kind}


# ---------------------------------------------------------------------------------------------
# The stories. Amounts in whole kronor; a debit is positive, a credit negative.

HAMNVIKEN = {
    'id': 'hamnviken',
    'name': 'Hamnvikens Måleri HB',
    'orgnr': '969761-2340',
    'form': 'HB',
    'form_note': 'two partners: partner 1 on 2010/2013/2018/2019, partner 2 on 2020/2023/2028/2029; '
                 'the result is split 60/40; no income tax',
    'shape': "previous year's result booked through 8999 against 2019 and 2029, closed with the partners' "
             "withdrawals and deposits into 2010 and 2020 in the first voucher; this year's result booked "
             "through 8999 in the last voucher, split 60/40 to 2019 and 2029.",
    'year': ('20130101', '20131231'), 'previous': ('20120101', '20121231'),
    'previous_in_opening': True,
    'previous_closing': {
        1220: 150000, 1229: -60000, 1510: 185000, 1630: 0, 1930: 91505,
        2010: -120000, 2013: 210000, 2018: -10000, 2019: -248364,
        2020: -80000, 2023: 150000, 2028: -5000, 2029: -165576,
        2440: -28000, 2610: -31000, 2640: 7500, 2710: -22500, 2731: -23565,
    },
    'previous_result': {
        3001: -1240000, 4010: 310000, 5010: 48000, 5460: 22000, 5611: 18000, 6530: 12000,
        6570: 1800, 7010: 300000, 7510: 94260, 7832: 20000, 8999: 413940,
    },
    'vouchers': [
        V('20130102', 'Omföring av föregående års resultat, uttag och insättningar',
          [(2019, 248364), (2013, -210000), (2018, 10000), (2010, -48364),
           (2029, 165576), (2023, -150000), (2028, 5000), (2020, -20576)], MOVE),
        V('20130131', 'Hyra verkstad och lager', [(5010, 50000), (1930, -50000)]),
        V('20130315', 'Eget uttag delägare 1', [(2013, 90000), (1930, -90000)], UTTAG),
        V('20130320', 'Eget uttag delägare 2', [(2023, 70000), (1930, -70000)], UTTAG),
        V('20130410', 'Egen insättning delägare 2', [(1930, 25000), (2028, -25000)], INSATTNING),
        V('20130630', 'Fakturerade måleriarbeten jan-jun (sammandrag)',
          [(1510, 800000), (3001, -640000), (2610, -160000)]),
        V('20130630', 'Färg och material (sammandrag)', [(4010, 330000), (2640, 82500), (2440, -412500)]),
        V('20130630', 'Förbrukningsmaterial och drivmedel',
          [(5460, 23000), (5611, 19500), (2640, 10625), (1930, -53125)]),
        V('20130905', 'Egen insättning delägare 1', [(1930, 15000), (2018, -15000)], INSATTNING),
        V('20130915', 'Eget uttag delägare 1', [(2013, 110000), (1930, -110000)], UTTAG),
        V('20130920', 'Eget uttag delägare 2', [(2023, 80000), (1930, -80000)], UTTAG),
        V('20131231', 'Fakturerade måleriarbeten jul-dec (sammandrag)',
          [(1510, 850000), (3001, -680000), (2610, -170000)]),
        V('20131231', 'Kundinbetalningar (sammandrag)', [(1930, 1620000), (1510, -1620000)]),
        V('20131231', 'Leverantörsbetalningar', [(2440, 408000), (1930, -408000)]),
        V('20131231', 'Löner och arbetsgivaravgifter',
          [(7010, 320000), (7510, 100544), (2710, -96000), (2731, -100544), (1930, -224000)]),
        V('20131231', 'Skattekontot',
          [(2710, 96000), (2731, 100544), (2610, 300000), (2640, -96375), (1630, -400169)]),
        V('20131231', 'Inbetalning skattekonto', [(1630, 400169), (1930, -400169)]),
        V('20131231', 'Redovisning och bankkostnader', [(6530, 13000), (6570, 1906), (2640, 3250), (1930, -18156)]),
        V('20131231', 'Avskrivningar inventarier', [(7832, 30000), (1229, -30000)]),
        V('20131231', 'Årets resultat fördelat på delägarna 60/40',
          [(8999, 432050), (2019, -259230), (2029, -172820)], BOOKING),
    ],
}

ODALFORS = {
    'id': 'odalfors',
    'name': 'Odalfors Ekonomisk Förening',
    'orgnr': '769625-1185',
    'form': 'EK',
    'form_note': 'member contributions on 2083 (Medlemsinsatser), no 2081/2082; a reserve fund 2086; '
                 'free equity 2091 and 2098; income tax 2510/8910',
    'shape': "previous year's result booked through 8999 against 2099, disposed of by the meeting "
             "(2099 and 2098 to 2091, a part to 2086 Reservfond); a dividend decided (2091 -> 2898) and paid; "
             "a new member's contribution paid in and a leaving member's paid back (2083 against the bank); "
             "this year's result not booked (the balance accounts of #UB 0 leave it).",
    'year': ('20130101', '20131231'), 'previous': ('20120101', '20121231'),
    'previous_in_opening': True,
    'previous_closing': {
        1220: 120000, 1229: -48000, 1460: 95000, 1510: 60000, 1630: 0, 1930: 182814,
        2083: -60000, 2086: -20000, 2091: -140000, 2098: -15000, 2099: -85416,
        2440: -58000, 2510: -4092, 2610: -22000, 2640: 8000, 2710: -6500, 2731: -6806, 2898: 0,
    },
    'previous_result': {
        3001: -1450000, 4010: 870000, 5010: 84000, 5460: 9000, 6110: 4000, 6530: 15000, 6570: 2000,
        7210: 260000, 7510: 81692, 7832: 16000, 8311: -1200, 8910: 24092, 8999: 85416,
    },
    'vouchers': [
        V('20130131', 'Lokalhyra', [(5010, 86000), (1930, -86000)]),
        V('20130215', 'Insats från ny medlem', [(1930, 2500), (2083, -2500)], INBETALDA),
        V('20130410', 'Återbetald insats till utträdd medlem', [(2083, 1500), (1930, -1500)], ATERBETALDA),
        V('20130425', 'Disposition av föregående års resultat enligt föreningsstämma',
          [(2099, 85416), (2098, 15000), (2086, -8542), (2091, -91874)], MOVE),
        V('20130425', 'Beslutad utdelning enligt föreningsstämma', [(2091, 20000), (2898, -20000)], UTDELNING),
        V('20130520', 'Utbetald utdelning till medlemmarna', [(2898, 20000), (1930, -20000)]),
        V('20130630', 'Försäljning butik jan-jun (sammandrag)', [(1930, 937500), (3001, -750000), (2610, -187500)]),
        V('20130630', 'Förbrukningsmaterial och kontorsmateriel',
          [(5460, 9600), (6110, 4400), (2640, 3500), (1930, -17500)]),
        V('20131231', 'Försäljning butik jul-dec (sammandrag)', [(1930, 1000000), (3001, -800000), (2610, -200000)]),
        V('20131231', 'Varuinköp (sammandrag)', [(4010, 930000), (2640, 232500), (2440, -1162500)]),
        V('20131231', 'Leverantörsbetalningar', [(2440, 1150000), (1930, -1150000)]),
        V('20131231', 'Redovisning och bankkostnader', [(6530, 16000), (2640, 4000), (6570, 2100), (1930, -22100)]),
        V('20131231', 'Löner och arbetsgivaravgifter',
          [(7210, 270000), (7510, 84834), (2710, -81000), (2731, -84834), (1930, -189000)]),
        V('20131231', 'Skattekontot',
          [(2710, 81000), (2731, 84834), (2510, 4092), (2610, 370000), (2640, -240000), (1630, -299926)]),
        V('20131231', 'Inbetalning skattekonto', [(1630, 299926), (1930, -299926)]),
        V('20131231', 'Ränta på bankkonto', [(1930, 1400), (8311, -1400)]),
        V('20131231', 'Avskrivningar inventarier', [(7832, 16000), (1229, -16000)]),
        V('20131231', 'Skatt på årets resultat', [(8910, 29143), (2510, -29143)]),
    ],
}

SKOGSGLANTAN = {
    'id': 'skogsglantan',
    'name': 'Idrottsföreningen Skogsgläntan',
    'orgnr': '802447-9134',
    'form': 'I',
    'form_note': 'equity on 2067 (Balanserad vinst eller förlust/balanserat kapital) and 2069 (Årets resultat); '
                 'member and training fees on 3004, grants on 3985 and 3987; no income tax',
    'shape': "previous year's result (a profit) booked through 8999 against 2069 and moved to 2067 in the "
             "first voucher; this year's result, a loss, booked through 8999 against 2069 in the last voucher.",
    'year': ('20130101', '20131231'), 'previous': ('20120101', '20121231'),
    'previous_in_opening': True,
    'previous_closing': {
        1220: 40000, 1229: -16000, 1910: 2500, 1930: 124107,
        2067: -118000, 2069: -4207,
        2440: -9800, 2710: -7000, 2731: -6600, 2990: -5000,
    },
    'previous_result': {
        3004: -186000, 3985: -42000, 3987: -60000, 5010: 96000, 5410: 14000, 5460: 8500, 5810: 22000,
        6310: 6200, 6570: 1300, 6980: 18000, 7210: 84000, 7510: 26393, 7832: 8000, 8311: -600, 8999: 4207,
    },
    'vouchers': [
        V('20130101', 'Omföring av föregående års resultat', [(2069, 4207), (2067, -4207)], MOVE),
        V('20130131', 'Medlemsavgifter 2013', [(1930, 124000), (3004, -124000)]),
        V('20130131', 'Leverantörsbetalningar', [(2440, 9800), (1930, -9800)]),
        V('20130228', 'Träningsavgifter vårterminen', [(1930, 38000), (3004, -38000)]),
        V('20130228', 'Hallhyra vårterminen', [(5010, 52000), (1930, -52000)]),
        V('20130315', 'Serieavgifter och förbundsavgifter', [(6980, 19500), (1930, -19500)]),
        V('20130331', 'Försäkring', [(6310, 6500), (1930, -6500)]),
        V('20130415', 'Kommunalt aktivitetsbidrag', [(1930, 58000), (3987, -58000)]),
        V('20130430', 'Bollar och träningsmaterial', [(5410, 16000), (5460, 8272), (1930, -24272)]),
        V('20130831', 'Träningsavgifter höstterminen', [(1930, 36000), (3004, -36000)]),
        V('20130915', 'Statligt lokalt aktivitetsstöd', [(1930, 38000), (3985, -38000)]),
        V('20131130', 'Resor till bortamatcher', [(5810, 27400), (1910, -2000), (1930, -25400)]),
        V('20131231', 'Hallhyra höstterminen', [(5010, 48000), (2440, -48000)]),
        V('20131231', 'Tränararvoden', [(7210, 90000), (7510, 28278), (2710, -27000), (2731, -28278), (1930, -63000)]),
        V('20131231', 'Skattekontot: personalskatt och arbetsgivaravgifter',
          [(2710, 29000), (2731, 29878), (1930, -58878)]),
        V('20131231', 'Bankkostnader', [(6570, 1400), (1930, -1400)]),
        V('20131231', 'Ränta på bankkonto', [(1930, 700), (8311, -700)]),
        V('20131231', 'Avskrivningar inventarier', [(7832, 8000), (1229, -8000)]),
        V('20131231', 'Årets resultat', [(2069, 10650), (8999, -10650)], BOOKING),
    ],
}

TALLKROGEN = {
    'id': 'tallkrogen',
    'name': 'Tallkrogens Bageri AB',
    'orgnr': '556734-8122',
    'form': 'AB',
    'form_note': 'share capital 2081, retained earnings 2091; income tax 2510/8910',
    'shape': "previous year's result (in #RES -1, a profit) never booked: no 8999 -1, no 2099 in #UB -1 or "
             "#IB 0, so the balance accounts of #IB 0 leave exactly last year's result; no voucher books its "
             "disposition; this year's result not booked either.",
    'year': ('20130101', '20131231'), 'previous': ('20120101', '20121231'),
    # Last year's result is in no account of the opening balances: the opening leaves it.
    'previous_in_opening': False,
    # In the chart without balances: the booking of a result has its accounts.
    'chart_only': [2099, 8999],
    'previous_closing': {
        1220: 400000, 1229: -160000, 1410: 35000, 1510: 42000, 1630: 3000, 1930: 289876,
        2081: -100000, 2091: -180000,
        2350: -150000, 2440: -64000, 2510: -4163, 2620: -28000, 2640: 9500, 2710: -21000, 2731: -22000,
    },
    'previous_result': {
        3002: -1900000, 4010: 620000, 5010: 144000, 5020: 36000, 5460: 18000, 6530: 20000, 6570: 2400,
        7010: 720000, 7510: 226224, 7832: 40000, 8410: 9000, 8910: 14163,
    },
    'vouchers': [
        V('20130131', 'Lokalhyra', [(5010, 148000), (1930, -148000)]),
        V('20130630', 'Försäljning butik jan-jun (sammandrag)', [(1930, 1120000), (3002, -1000000), (2620, -120000)]),
        V('20130630', 'Mjöl, smör och råvaror (sammandrag)', [(4010, 680000), (2640, 81600), (2440, -761600)]),
        V('20131231', 'Försäljning butik jul-dec (sammandrag)', [(1930, 1131200), (3002, -1010000), (2620, -121200)]),
        V('20131231', 'Fakturerad försäljning till caféer', [(1510, 168000), (3002, -150000), (2620, -18000)]),
        V('20131231', 'Kundinbetalningar', [(1930, 160000), (1510, -160000)]),
        V('20131231', 'Leverantörsbetalningar', [(2440, 770000), (1930, -770000)]),
        V('20131231', 'El för bageri och butik', [(5020, 38000), (2640, 9500), (1930, -47500)]),
        V('20131231', 'Förbrukningsmaterial', [(5460, 19000), (2640, 4750), (1930, -23750)]),
        V('20131231', 'Redovisning och bankkostnader', [(6530, 22000), (2640, 5500), (6570, 2500), (1930, -30000)]),
        V('20131231', 'Löner och arbetsgivaravgifter',
          [(7010, 740000), (7510, 232508), (2710, -222000), (2731, -232508), (1930, -518000)]),
        V('20131231', 'Skattekontot',
          [(2710, 222000), (2731, 232508), (2620, 250000), (2640, -100000), (2510, 4163), (1630, -608671)]),
        V('20131231', 'Inbetalning skattekonto', [(1630, 608671), (1930, -608671)]),
        V('20131231', 'Ränta och amortering banklån', [(8410, 8000), (2350, 30000), (1930, -38000)]),
        V('20131231', 'Avskrivningar inventarier', [(7832, 40000), (1229, -40000)]),
        V('20131231', 'Skatt på årets resultat', [(8910, 50598), (2510, -50598)]),
    ],
}

COMPANIES = [HAMNVIKEN, ODALFORS, SKOGSGLANTAN, TALLKROGEN]


# ---------------------------------------------------------------------------------------------
# Arithmetic. Amounts are kept in öre so that the rounding to whole kronor is a statement's.

class Failure(Exception):
    pass


def require(condition, what):
    if not condition:
        raise Failure(what)


def ore(kronor):
    return kronor * 100


def in_kronor(amount):
    """Öre to whole kronor, half away from zero, as a statement in "kr" rounds a row."""
    whole = (abs(amount) + 50) // 100
    return whole if amount >= 0 else -whole


def sum_range(accounts, low, high):
    return sum(v for a, v in accounts.items() if low <= a <= high)


def luhn_valid(orgnr):
    digits = orgnr.replace('-', '')
    if len(digits) != 10 or not digits.isdigit():
        return False
    total = 0
    for i, c in enumerate(digits[:9]):
        d = int(c) * (2 if i % 2 == 0 else 1)
        total += d - 9 if d > 9 else d
    return (10 - total % 10) % 10 == int(digits[9])


# The first digit of an organisation number tells the kind of legal person; the third is 2 or
# more for any but a natural person.
ORGNR_GROUP = {'HB': '9', 'EK': '7', 'I': '8', 'AB': '5'}


def balances(company):
    """The two years' balances in öre: #UB -1 (= #IB 0), #UB 0, #RES -1, #RES 0."""
    opening = {a: ore(v) for a, v in company['previous_closing'].items()}
    previous_result = {a: ore(v) for a, v in company['previous_result'].items()}
    closing = dict(opening)
    result = {}
    for voucher in company['vouchers']:
        for account, amount in voucher['rows']:
            target = closing if account < 3000 else result
            target[account] = target.get(account, 0) + ore(amount)
    require(all(a < 3000 for a in opening), company['id'] + ': a result account among the balances')
    require(all(a >= 3000 for a in previous_result), company['id'] + ': a balance account among the results')
    return opening, closing, previous_result, result


def year_result(result):
    """The year's result from the income statement's accounts: 3000-8989, sign turned."""
    return -sum_range(result, 3000, 8989)


def compute(company):
    """The expected figures of a company by the bookkeeping rules, with checks of its arithmetic."""
    cid = company['id']
    form = FORMS[company['form']]
    opening, closing, previous_result, result = balances(company)

    # The vouchers each balance, and the story names what each does to the equity.
    for n, voucher in enumerate(company['vouchers'], 1):
        rows = voucher['rows']
        require(sum(a for _, a in rows) == 0, '%s: voucher %d does not balance' % (cid, n))
        equity_rows = [(a, v) for a, v in rows if 2000 <= a <= 2099]
        require(bool(equity_rows) == (voucher['kind'] is not None),
                '%s: voucher %d touches the equity %s' % (cid, n, 'without a kind' if equity_rows else 'not at all'))
        if voucher['kind'] == MOVE:
            require(sum(v for _, v in equity_rows) == 0, '%s: voucher %d moves no net amount' % (cid, n))
        if voucher['kind'] in (UTTAG, INSATTNING):
            # An owner's withdrawal is on x1-x3 of a block, a deposit on x7-x8.
            wanted = (1, 2, 3) if voucher['kind'] == UTTAG else (7, 8)
            require(all(2010 <= a <= 2049 and a % 10 in wanted for a, _ in equity_rows),
                    '%s: voucher %d is no owner\'s %s' % (cid, n, voucher['kind']))

    years = {}
    for key, res, bal in (('previous', previous_result, opening), ('this', result, closing)):
        r = year_result(res)
        booked = res.get(8999, 0)
        years[key] = {'result': r, 'booked': booked, 'res': res, 'bal': bal}

    # A result booked through 8999 is booked to the form's result accounts, in full.
    for key, y in years.items():
        require(y['booked'] in (0, y['result']), '%s: %s year\'s result booked in part' % (cid, key))
    bookings = [v for v in company['vouchers'] if v['kind'] == BOOKING]
    require(len(bookings) == (1 if years['this']['booked'] else 0), cid + ': the booking of the year\'s result')
    for voucher in bookings:
        require(all(a in form['result_accounts'] or a == 8999 for a, _ in voucher['rows']),
                cid + ': the result is booked to other accounts than the form\'s result accounts')
        require(-sum(ore(v) for a, v in voucher['rows'] if 2000 <= a <= 2099) == years['this']['result'],
                cid + ': the booked result is not the income statement\'s')

    # The results not booked into any account: the previous year's unless it was, this year's
    # unless it was, and this year also last year's where the opening balances lack it.
    unbooked_previous = years['previous']['result'] - years['previous']['booked']
    unbooked_this = years['this']['result'] - years['this']['booked']
    if not company['previous_in_opening']:
        unbooked_this += unbooked_previous
    years['previous']['unbooked'] = unbooked_previous
    years['this']['unbooked'] = unbooked_this

    figures = {}
    for key, y in years.items():
        res, bal = y['res'], y['bal']
        # What the balance accounts leave is what no account holds: the unbooked results.
        require(sum_range(bal, 0, 2999) == y['unbooked'],
                '%s: %s year\'s balance accounts leave %s, not the unbooked %s'
                % (cid, key, kronor_text(sum_range(bal, 0, 2999)), kronor_text(y['unbooked'])))
        f = {
            'Nettoomsättning': -sum_range(res, 3000, 3799),
            'Rörelseresultat': -sum_range(res, 3000, 7999),
            'Resultat efter finansiella poster': -sum_range(res, 3000, 8799),
            'Resultat före skatt': -sum_range(res, 3000, 8899),
            'Årets resultat': y['result'],
            'Summa tillgångar': sum_range(bal, 1000, 1999),
            'Obeskattade reserver': -sum_range(bal, 2100, 2199),
            'Summa eget kapital': -sum_range(bal, 2000, 2099) + y['unbooked'],
            'Summa eget kapital och skulder': -sum_range(bal, 2000, 2999) + y['unbooked'],
        }
        require(f['Summa tillgångar'] == f['Summa eget kapital och skulder'],
                '%s: %s year\'s balance sheet does not balance' % (cid, key))
        figures[key] = f

    # The changes in equity: from last year's closing equity through what the vouchers did to
    # this year's equity accounts, and the year's result once.
    movements = {}
    for voucher in company['vouchers']:
        kind = voucher['kind']
        if kind in (None, MOVE, BOOKING):
            continue
        require(kind in form['rows'], '%s: %s is no row of the form\'s table' % (cid, kind))
        movements[kind] = movements.get(kind, 0) - sum(ore(v) for a, v in voucher['rows'] if 2000 <= a <= 2099)
    opening_equity = figures['previous']['Summa eget kapital']
    closing_equity = figures['this']['Summa eget kapital']
    table = []
    for row in form['rows']:
        if row == 'Belopp vid årets ingång':
            table.append((row, opening_equity))
        elif row == 'Årets resultat':
            table.append((row, years['this']['result']))
        elif row == 'Belopp vid årets utgång':
            table.append((row, closing_equity))
        else:
            table.append((row, movements.get(row, 0)))
    require(opening_equity + sum(v for name, v in table[1:-1]) == closing_equity,
            cid + ': the changes in equity do not add up to the closing equity')
    return figures, table, years


# ---------------------------------------------------------------------------------------------
# Writing.

def sie_amount(amount):
    sign = '-' if amount < 0 else ''
    return '%s%d.%02d' % (sign, abs(amount) // 100, abs(amount) % 100)


def chart(company):
    accounts = set(company['previous_closing']) | set(company['previous_result']) | set(company.get('chart_only', []))
    for voucher in company['vouchers']:
        accounts |= {a for a, _ in voucher['rows']}
    return sorted(accounts)


def sie_text(company):
    form = FORMS[company['form']]
    opening, closing, previous_result, result = balances(company)
    lines = [
        '#FLAGGA 0',
        '#FORMAT PC8',
        '#SIETYP 4',
        '#PROGRAM "Bokföring Exempel" 5.1',
        '#GEN 20140131 "AL"',
        '#FTYP ' + form['ftyp'],
        '#ORGNR ' + company['orgnr'],
        '#FNAMN "%s"' % company['name'],
        '#RAR 0 %s %s' % company['year'],
        '#RAR -1 %s %s' % company['previous'],
        '#KPTYP BAS2013',
        '#VALUTA SEK',
    ]
    accounts = chart(company)
    for a in accounts:
        lines.append('#KONTO %d "%s"' % (a, NAMES[a]))
    for a in accounts:
        if a < 3000 and (a in opening or a in closing):
            lines.append('#IB 0 %d %s' % (a, sie_amount(opening.get(a, 0))))
            lines.append('#UB 0 %d %s' % (a, sie_amount(closing.get(a, 0))))
            lines.append('#UB -1 %d %s' % (a, sie_amount(opening.get(a, 0))))
    for a in accounts:
        if a >= 3000:
            if result.get(a, 0):
                lines.append('#RES 0 %d %s' % (a, sie_amount(result[a])))
            if previous_result.get(a, 0):
                lines.append('#RES -1 %d %s' % (a, sie_amount(previous_result[a])))
    for n, voucher in enumerate(company['vouchers'], 1):
        lines.append('#VER A %d %s "%s"' % (n, voucher['date'], voucher['text']))
        lines.append('{')
        for account, amount in voucher['rows']:
            lines.append('   #TRANS %d {} %s' % (account, sie_amount(ore(amount))))
        lines.append('}')
    return ''.join(line + '\r\n' for line in lines)


def kronor_text(amount):
    """Whole kronor with a blank between thousands, as the statements print them."""
    value = in_kronor(amount)
    digits = '%d' % abs(value)
    groups = []
    while digits:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    return ('-' if value < 0 else '') + ' '.join(groups)


def expected_text(company, figures, table):
    form = FORMS[company['form']]
    result_accounts = [a for a in form['result_accounts'] if a in chart(company)] or list(form['result_accounts'])
    booked_in = '/'.join(str(a) for a in result_accounts)
    equity_rule = "2000-2099, sign turned, and the year's result once: booked in %s or not" % booked_in
    if not company['previous_in_opening']:
        equity_rule += "; this year also last year's result, which no account holds"
    first, last = company['year']
    rules = [
        ('Nettoomsättning', '3000-3799, sign turned'),
        ('Rörelseresultat', '3000-7999, sign turned'),
        ('Resultat efter finansiella poster', '3000-8799, sign turned'),
        ('Resultat före skatt', '3000-8899, sign turned'),
        ('Årets resultat', '3000-8989, sign turned'),
        ('Summa tillgångar', '1000-1999'),
        ('Obeskattade reserver', '2100-2199, sign turned'),
        ('Summa eget kapital', equity_rule),
        ('Summa eget kapital och skulder', "2000-2999, sign turned, and the year's result once"),
    ]
    lines = [
        '# Figures of %s.se (%s, %s, %s-%s), computed from the file\'s #IB, #UB, #RES and'
        % (company['id'], company['name'], company['orgnr'], first, last),
        '# vouchers alone (not by the program), in whole kronor as a statement in "kr" prints them.',
        '# Form: %s; %s.' % (form['text'], company['form_note']),
        '# Shape: ' + company['shape'],
        '# Columns: row, accounts, this year, previous year (– where there is none).',
        '# The rows after "[Förändringar i eget kapital]" are the table\'s total column for this year.',
    ]
    for name, rule in rules:
        lines.append('%s\t%s\t%s\t%s' % (name, rule, kronor_text(figures['this'][name]),
                                         kronor_text(figures['previous'][name])))
    lines.append('[Förändringar i eget kapital]')
    for name, amount in table:
        lines.append('%s\t\t%s' % (name, kronor_text(amount)))
    return ''.join(line + '\n' for line in lines)


# ---------------------------------------------------------------------------------------------
# A reading of the written files of its own: the SIE file's records alone, not the story.

def check_written(company, sie_bytes, expected_bytes):
    cid = company['id']
    require(b'\n' not in sie_bytes.replace(b'\r\n', b''), cid + '.se: a line that does not end in CR LF')
    text = sie_bytes.decode('cp437')
    ib, ub, ub_prev, res = {}, {}, {}, {}
    declared = set()
    moved = {}
    vouchers = []
    current = None
    fields = {}
    for line in text.split('\r\n'):
        words = line.split()
        if not words:
            continue
        tag = words[0]
        if tag == '#KONTO':
            declared.add(int(words[1]))
        elif tag in ('#FTYP', '#ORGNR', '#KPTYP'):
            fields[tag] = words[1]
        elif tag in ('#IB', '#UB', '#RES'):
            year, account, amount = words[1], int(words[2]), round(float(words[3]) * 100)
            target = {('#IB', '0'): ib, ('#UB', '0'): ub, ('#UB', '-1'): ub_prev,
                      ('#RES', '0'): res}.get((tag, year))
            if target is not None:
                target[account] = amount
        elif tag == '#VER':
            current = []
            vouchers.append(current)
        elif tag == '#TRANS':
            account, amount = int(words[1]), round(float(words[3]) * 100)
            current.append((account, amount))
            moved[account] = moved.get(account, 0) + amount
    require(fields.get('#FTYP') == FORMS[company['form']]['ftyp'], cid + ': #FTYP')
    require(fields.get('#KPTYP') == 'BAS2013', cid + ': #KPTYP')
    orgnr = fields.get('#ORGNR', '')
    require(luhn_valid(orgnr), cid + ': the check digit of ' + orgnr)
    require(orgnr[0] == ORGNR_GROUP[company['form']] and orgnr[2] >= '2', cid + ': an organisation number of another kind')
    require(15 <= len(vouchers) <= 30, cid + ': %d vouchers' % len(vouchers))
    for n, rows in enumerate(vouchers, 1):
        require(sum(a for _, a in rows) == 0, '%s.se: voucher %d does not balance' % (cid, n))
    used = set(ib) | set(ub) | set(ub_prev) | set(res) | set(moved)
    require(used <= declared, cid + '.se: accounts without #KONTO: %s' % sorted(used - declared))
    for account in set(ub) | set(ib):
        require(ub.get(account, 0) == ib.get(account, 0) + moved.get(account, 0),
                '%s.se: #UB 0 of %d is not #IB 0 plus its rows' % (cid, account))
        require(ib.get(account, 0) == ub_prev.get(account, 0), '%s.se: #IB 0 of %d is not #UB -1' % (cid, account))
    for account in moved:
        if account >= 3000:
            require(res.get(account, 0) == moved[account], '%s.se: #RES 0 of %d is not its rows' % (cid, account))
        else:
            require(account in ub, '%s.se: %d has rows and no #UB 0' % (cid, account))
    require(set(res) <= set(moved), cid + '.se: a #RES 0 without rows')

    # The expected file's assets are the file's: its first figure column against #UB 0 and #UB -1.
    rows = {}
    for line in expected_bytes.decode('utf-8').split('\n'):
        cells = line.split('\t')
        if len(cells) == 4 and not line.startswith('#'):
            rows[cells[0]] = (cells[2], cells[3])
    require(rows['Summa tillgångar'] == (kronor_text(sum_range(ub, 1000, 1999)), kronor_text(sum_range(ub_prev, 1000, 1999))),
            cid + ': the expected assets are not the file\'s')


def main():
    os.makedirs(OUT, exist_ok=True)
    try:
        for company in COMPANIES:
            figures, table, years = compute(company)
            sie = sie_text(company).encode('cp437')
            expected = expected_text(company, figures, table).encode('utf-8')
            check_written(company, sie, expected)
            for name, data in ((company['id'] + '.se', sie), (company['id'] + '-expected.txt', expected)):
                with open(os.path.join(OUT, name), 'wb') as f:
                    f.write(data)
            print('%-13s %s, %s: result %s, equity %s (previous %s)' % (
                company['id'], company['name'], company['orgnr'], kronor_text(years['this']['result']),
                kronor_text(figures['this']['Summa eget kapital']), kronor_text(figures['previous']['Summa eget kapital'])))
    except Failure as failure:
        print('make_companies: ' + str(failure), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
