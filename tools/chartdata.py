#!/usr/bin/env python3
"""Writes the program's chart-of-accounts documents into resources/mall (UTF-8, LF; the
template converter installs them as cp1252 with CR LF):

  baskontoplan.xml      the base chart with the field codes of the four company forms
  kontoplan_eubas.xml   the standard chart (EU-BAS): number and name
  kontoplan_bas95.xml   the older BAS 95/96 chart with the base account of each account
  kontoplan_ne2007.xml  the sole trader's simplified chart with its base accounts

The accounts and names follow the public Swedish standard chart of accounts; the field codes
are the boxes of the tax agency's forms that the program's field-code tables hold. Run it
after changing a table below and commit the written files:  python3 tools/chartdata.py
"""

import os
import sys
from xml.sax.saxutils import escape

# Field codes per kind of account: (corporation, foundation, trading, private) for the
# accounts schedule (INK2R, INK3R, INK4R, NE) and for the tax adjustments (INK2S, INK3S,
# INK4S, and INK2S for a sole trader). 0 where the form has no box for the account.
NO_ADJ = (0, 0, 0, 0)
KINDS = {
    # ---- assets
    'IMM':    ((7201, 8720, 7201, 7200), NO_ADJ),
    'IMMF':   ((7202, 8720, 7202, 7200), NO_ADJ),
    'BYGG':   ((7214, 8721, 7214, 7210), NO_ADJ),
    'MARK':   ((7214, 8721, 7214, 7211), NO_ADJ),
    'MASK':   ((7215, 8722, 7215, 7212), NO_ADJ),
    'FORB':   ((7216, 8723, 7216, 7210), NO_ADJ),
    'PAG':    ((7217, 8723, 7217, 7213), NO_ADJ),
    'KONC':   ((7230, 8724, 7236, 7213), NO_ADJ),
    'INTR':   ((7231, 8724, 7236, 7213), NO_ADJ),
    'VP':     ((7232, 8725, 7232, 7213), NO_ADJ),
    'FKONC':  ((7233, 8726, 7237, 7213), NO_ADJ),
    'LDEL':   ((7234, 8726, 7237, 7213), NO_ADJ),
    'LFORD':  ((7235, 8727, 7237, 7213), NO_ADJ),
    'LRAV':   ((7241, 8728, 7247, 7240), NO_ADJ),
    'LTILL':  ((7242, 8728, 7247, 7240), NO_ADJ),
    'LFARD':  ((7243, 8728, 7247, 7240), NO_ADJ),
    'LOVR':   ((7244, 8728, 7247, 7240), NO_ADJ),
    'PAGA':   ((7245, 8728, 7245, 7240), NO_ADJ),
    'FORSK':  ((7246, 8728, 7246, 7260), NO_ADJ),
    'KUND':   ((7251, 8729, 7253, 7250), NO_ADJ),
    'FKONCK': ((7252, 8730, 7264, 7260), NO_ADJ),
    'OFORD':  ((7261, 8730, 7264, 7260), NO_ADJ),
    'UPPAR':  ((7262, 8730, 7264, 7260), NO_ADJ),
    'FUTB':   ((7263, 8730, 7263, 7260), NO_ADJ),
    'KPKONC': ((7270, 8735, 7272, 7260), NO_ADJ),
    'KPL':    ((7271, 8735, 7272, 7260), NO_ADJ),
    'KASSA':  ((7281, 8736, 7281, 7280), NO_ADJ),
    # ---- equity, reserves, provisions
    'EK':     ((7302, 8738, 7310, 7300), NO_ADJ),
    'EKIN':   ((7302, 8738, 7311, 7300), NO_ADJ),
    'EKUT':   ((7302, 8738, 7312, 7300), NO_ADJ),
    'EKRES':  ((7302, 8738, 7313, 7300), NO_ADJ),
    'EKB':    ((7301, 8737, 7310, 7300), NO_ADJ),
    'EKF':    ((7302, 8738, 7310, 7300), NO_ADJ),
    'PFOND':  ((7321, 8739, 7323, 7320), NO_ADJ),
    'OAVS':   ((7322, 8740, 7322, 7320), NO_ADJ),
    'OOBR':   ((7323, 8740, 7323, 7320), NO_ADJ),
    'AVSPT':  ((7331, 8741, 7331, 7330), NO_ADJ),
    'AVSPO':  ((7332, 8741, 7332, 7330), NO_ADJ),
    'AVSO':   ((7333, 8741, 7333, 7330), NO_ADJ),
    # ---- liabilities
    'OBL':    ((7350, 8742, 7355, 7380), NO_ADJ),
    'CHKL':   ((7351, 8742, 7353, 7380), NO_ADJ),
    'KREDL':  ((7352, 8742, 7353, 7380), NO_ADJ),
    'SKONCL': ((7353, 8742, 7355, 7380), NO_ADJ),
    'OSKL':   ((7354, 8742, 7355, 7380), NO_ADJ),
    'CHKK':   ((7360, 8743, 7371, 7380), NO_ADJ),
    'KREDK':  ((7361, 8743, 7371, 7380), NO_ADJ),
    'FSKUND': ((7362, 8744, 7362, 7383), NO_ADJ),
    'PAGAS':  ((7363, 8744, 7363, 7383), NO_ADJ),
    'FAKT':   ((7364, 8744, 7371, 7383), NO_ADJ),
    'LEV':    ((7365, 8744, 7365, 7382), NO_ADJ),
    'VAXEL':  ((7366, 8744, 7371, 7383), NO_ADJ),
    'SKONCK': ((7367, 8744, 7371, 7383), NO_ADJ),
    'SKATT':  ((7368, 8744, 7368, 7381), NO_ADJ),
    'MOMS':   ((7369, 8744, 7371, 7381), NO_ADJ),
    'PERS':   ((7369, 8744, 7371, 7383), NO_ADJ),
    'OSKK':   ((7369, 8744, 7371, 7383), NO_ADJ),
    'UPPL':   ((7370, 8744, 7370, 7383), NO_ADJ),
    # ---- income
    'NETTO':  ((7410, 8650, 7410, 7400), NO_ADJ),
    'NETTOMF': ((7410, 8650, 7410, 7401), NO_ADJ),
    'LAGP':   ((7411, 8653, 7411, 7500), NO_ADJ),
    'AKT':    ((7412, 8654, 7412, 7400), NO_ADJ),
    'ORI':    ((7413, 8654, 7413, 7400), NO_ADJ),
    'ORIMF':  ((7413, 8652, 7413, 7401), NO_ADJ),
    'ACKORD': ((7413, 8654, 7413, 7401), (7752, 0, 7752, 7752)),
    # ---- costs
    'RAV':    ((7511, 8750, 7511, 7500), NO_ADJ),
    'HV':     ((7512, 8750, 7512, 7500), NO_ADJ),
    'UE':     ((7513, 8751, 7513, 7500), NO_ADJ),
    'EXT':    ((7513, 8751, 7513, 7501), NO_ADJ),
    'EXTND':  ((7513, 8751, 7513, 7501), (7653, 0, 7653, 7653)),
    'PERSK':  ((7514, 8752, 7514, 7502), NO_ADJ),
    'PERSND': ((7514, 8752, 7514, 7502), (7653, 0, 7653, 7653)),
    # The two part-return accounts: a corporation's double code (4.3.c for a cost, 4.5.c for
    # income) is what the readers put there in any case.
    'PERSDD': ((7514, 8752, 7514, 7502), (76537754, 0, 0, 0)),
    'AVSB':   ((7515, 8753, 7515, 7504), NO_ADJ),
    'AVSM':   ((7515, 8753, 7515, 7505), NO_ADJ),
    'NEDOMS': ((7516, 8754, 7535, 7501), NO_ADJ),
    'ORK':    ((7517, 8754, 7535, 7501), NO_ADJ),
    # ---- financial items
    'KONCR':  ((7414, 8655, 7414, 7401), NO_ADJ),
    'KONCU':  ((7414, 8655, 7414, 7401), (7753, 0, 7754, 7753)),
    'KONCV':  ((7414, 8656, 7414, 7401), (7755, 0, 7768, 7755)),
    'KONCH':  ((7414, 8655, 7414, 7401), (7758, 0, 7741, 7758)),
    'KONCN':  ((7414, 8655, 7518, 7503), (7652, 0, 7652, 7652)),
    'INTRR':  ((7415, 8655, 7415, 7401), NO_ADJ),
    'INTRU':  ((7415, 8655, 7415, 7401), (7753, 0, 7754, 7753)),
    'INTRV':  ((7415, 8656, 7415, 7401), (7755, 0, 7768, 7755)),
    'INTRH':  ((7415, 8655, 7415, 7401), (7758, 0, 7741, 7758)),
    'INTRN':  ((7415, 8655, 7415, 7503), (7652, 0, 7652, 7652)),
    'FINR':   ((7416, 8656, 7416, 7401), NO_ADJ),
    'FINV':   ((7416, 8656, 7416, 7401), (7755, 0, 7768, 7755)),
    'FINH':   ((7416, 8656, 7416, 7401), (7758, 0, 7741, 7758)),
    'FINF':   ((7416, 8657, 7416, 7403), (7754, 0, 7754, 7754)),
    'NEDFIN': ((7521, 8757, 7520, 7503), (7652, 0, 7652, 7652)),
    'RANTI':  ((7417, 8657, 7417, 7403), NO_ADJ),
    'RANTIF': ((7417, 8657, 7417, 7403), (7754, 0, 7754, 7754)),
    'NEDKP':  ((7521, 8757, 7521, 7503), (7652, 0, 7652, 7652)),
    'RANTK':  ((7522, 8758, 7522, 7503), NO_ADJ),
    'RANTKND': ((7522, 8758, 7522, 7503), (7653, 0, 7653, 7653)),
    'RANTKA': ((7522, 8758, 7522, 7503), (7752, 0, 7752, 7752)),
    'EXTRI':  ((7418, 8658, 7413, 7401), NO_ADJ),
    'EXTRK':  ((7523, 8759, 7535, 7501), NO_ADJ),
    # ---- appropriations, tax, result
    'KBM':    ((7419, 8660, 7427, 0), NO_ADJ),
    'KBL':    ((7524, 8761, 7537, 0), NO_ADJ),
    'PFAT':   ((7420, 8659, 7427, 0), NO_ADJ),
    'PFAV':   ((7525, 8760, 7537, 0), NO_ADJ),
    'OAVF':   ((7421, 8660, 7427, 0), NO_ADJ),
    'OBD':    ((7422, 8660, 7427, 0), NO_ADJ),
    'SKATTR': ((7528, 8762, 0, 0), (7651, 0, 0, 0)),
    'ARSR':   ((7450, 8665, 7450, 7440), NO_ADJ),
}

# The base chart: number, name, kind of account.
BASE = """
1010 Utvecklingsutgifter|IMM
1011 Balanserade utgifter för forskning och utveckling|IMM
1012 Balanserade utgifter för programvaror|IMM
1018 Ackumulerade nedskrivningar på balanserade utgifter|IMM
1019 Ackumulerade avskrivningar på balanserade utgifter|IMM
1020 Koncessioner m.m.|IMM
1028 Ackumulerade nedskrivningar på koncessioner m.m.|IMM
1029 Ackumulerade avskrivningar på koncessioner m.m.|IMM
1030 Patent|IMM
1038 Ackumulerade nedskrivningar på patent|IMM
1039 Ackumulerade avskrivningar på patent|IMM
1040 Licenser|IMM
1048 Ackumulerade nedskrivningar på licenser|IMM
1049 Ackumulerade avskrivningar på licenser|IMM
1050 Varumärken|IMM
1058 Ackumulerade nedskrivningar på varumärken|IMM
1059 Ackumulerade avskrivningar på varumärken|IMM
1060 Hyresrätter, tomträtter och liknande|IMM
1068 Ackumulerade nedskrivningar på hyresrätter, tomträtter och liknande|IMM
1069 Ackumulerade avskrivningar på hyresrätter, tomträtter och liknande|IMM
1070 Goodwill|IMM
1078 Ackumulerade nedskrivningar på goodwill|IMM
1079 Ackumulerade avskrivningar på goodwill|IMM
1080 Pågående projekt och förskott för immateriella anläggningstillgångar|IMMF
1081 Pågående projekt för immateriella anläggningstillgångar|IMMF
1088 Förskott för immateriella anläggningstillgångar|IMMF
1110 Byggnader|BYGG
1111 Byggnader på egen mark|BYGG
1112 Byggnader på annans mark|BYGG
1118 Ackumulerade nedskrivningar på byggnader|BYGG
1119 Ackumulerade avskrivningar på byggnader|BYGG
1120 Förbättringsutgifter på annans fastighet|FORB
1129 Ackumulerade avskrivningar på förbättringsutgifter på annans fastighet|FORB
1130 Mark|MARK
1140 Tomter och obebyggda markområden|MARK
1150 Markanläggningar|BYGG
1158 Ackumulerade nedskrivningar på markanläggningar|BYGG
1159 Ackumulerade avskrivningar på markanläggningar|BYGG
1180 Pågående nyanläggningar och förskott för byggnader och mark|PAG
1181 Pågående ny-, till- och ombyggnad|PAG
1188 Förskott för byggnader och mark|PAG
1210 Maskiner och andra tekniska anläggningar|MASK
1211 Maskiner|MASK
1213 Andra tekniska anläggningar|MASK
1218 Ackumulerade nedskrivningar på maskiner och andra tekniska anläggningar|MASK
1219 Ackumulerade avskrivningar på maskiner och andra tekniska anläggningar|MASK
1220 Inventarier och verktyg|MASK
1221 Inventarier|MASK
1222 Byggnadsinventarier|MASK
1223 Markinventarier|MASK
1225 Verktyg|MASK
1228 Ackumulerade nedskrivningar på inventarier och verktyg|MASK
1229 Ackumulerade avskrivningar på inventarier och verktyg|MASK
1230 Installationer|MASK
1231 Installationer på egen fastighet|MASK
1232 Installationer på annans fastighet|MASK
1238 Ackumulerade nedskrivningar på installationer|MASK
1239 Ackumulerade avskrivningar på installationer|MASK
1240 Bilar och andra transportmedel|MASK
1241 Personbilar|MASK
1242 Lastbilar|MASK
1243 Truckar|MASK
1244 Arbetsmaskiner|MASK
1245 Traktorer|MASK
1246 Motorcyklar, mopeder och skotrar|MASK
1247 Båtar, flygplan och helikoptrar|MASK
1248 Ackumulerade nedskrivningar på bilar och andra transportmedel|MASK
1249 Ackumulerade avskrivningar på bilar och andra transportmedel|MASK
1250 Datorer|MASK
1251 Datorer, företaget|MASK
1257 Datorer, personal|MASK
1258 Ackumulerade nedskrivningar på datorer|MASK
1259 Ackumulerade avskrivningar på datorer|MASK
1260 Leasade tillgångar|MASK
1269 Ackumulerade avskrivningar på leasade tillgångar|MASK
1280 Pågående nyanläggningar och förskott för maskiner och inventarier|PAG
1281 Pågående nyanläggningar, maskiner och inventarier|PAG
1288 Förskott för maskiner och inventarier|PAG
1290 Övriga materiella anläggningstillgångar|MASK
1291 Konst och liknande tillgångar|MASK
1292 Djur som klassificeras som anläggningstillgång|MASK
1298 Ackumulerade nedskrivningar på övriga materiella anläggningstillgångar|MASK
1299 Ackumulerade avskrivningar på övriga materiella anläggningstillgångar|MASK
1310 Andelar i koncernföretag|KONC
1311 Aktier i noterade svenska koncernföretag|KONC
1312 Aktier i onoterade svenska koncernföretag|KONC
1313 Aktier i noterade utländska koncernföretag|KONC
1314 Aktier i onoterade utländska koncernföretag|KONC
1316 Andra andelar i koncernföretag|KONC
1318 Ackumulerade nedskrivningar av andelar i koncernföretag|KONC
1320 Långfristiga fordringar hos koncernföretag|FKONC
1321 Långfristiga fordringar hos moderföretag|FKONC
1322 Långfristiga fordringar hos dotterföretag|FKONC
1328 Ackumulerade nedskrivningar av långfristiga fordringar hos koncernföretag|FKONC
1330 Andelar i intresseföretag|INTR
1336 Andelar i ekonomiska föreningar, intresseföretag|INTR
1338 Ackumulerade nedskrivningar av andelar i intresseföretag|INTR
1340 Långfristiga fordringar hos intresseföretag|FKONC
1348 Ackumulerade nedskrivningar av långfristiga fordringar hos intresseföretag|FKONC
1350 Andelar och värdepapper i andra företag|VP
1351 Andelar i noterade företag|VP
1352 Andra andelar|VP
1353 Andelar i bostadsrättsföreningar|VP
1354 Obligationer|VP
1356 Andelar i ekonomiska föreningar, övriga företag|VP
1357 Andelar i handelsbolag, andra företag|VP
1358 Ackumulerade nedskrivningar av andra andelar och värdepapper|VP
1360 Lån till delägare eller närstående enligt ABL, långfristig del|LDEL
1369 Ackumulerade nedskrivningar av lån till delägare eller närstående|LDEL
1370 Uppskjuten skattefordran|LFORD
1380 Andra långfristiga fordringar|LFORD
1381 Långfristiga reversfordringar|LFORD
1382 Långfristiga fordringar hos anställda|LFORD
1383 Lämnade depositioner, långfristiga|LFORD
1384 Derivat|LFORD
1385 Värde av kapitalförsäkring|LFORD
1387 Långfristiga kontraktsfordringar|LFORD
1389 Ackumulerade nedskrivningar av andra långfristiga fordringar|LFORD
1410 Lager av råvaror|LRAV
1419 Förändring av lager av råvaror|LRAV
1420 Lager av tillsatsmaterial och förnödenheter|LRAV
1429 Förändring av lager av tillsatsmaterial och förnödenheter|LRAV
1430 Lager av halvfabrikat|LTILL
1431 Lager av köpta halvfabrikat|LTILL
1432 Lager av egentillverkade halvfabrikat|LTILL
1439 Förändring av lager av halvfabrikat|LTILL
1440 Produkter i arbete|LTILL
1449 Förändring av produkter i arbete|LTILL
1450 Lager av färdiga varor|LFARD
1459 Förändring av lager av färdiga varor|LFARD
1460 Lager av handelsvaror|LFARD
1465 Lager av varor VMB|LFARD
1467 Lager av varor VMB förenklad|LFARD
1469 Förändring av lager av handelsvaror|LFARD
1470 Pågående arbeten|PAGA
1471 Pågående arbeten, nedlagda kostnader|PAGA
1478 Pågående arbeten, fakturering|PAGA
1479 Förändring av pågående arbeten|PAGA
1480 Förskott för varor och tjänster|FORSK
1481 Remburser|FORSK
1489 Övriga förskott till leverantörer|FORSK
1490 Övriga lagertillgångar|LOVR
1491 Lager av värdepapper|LOVR
1492 Lager av fastigheter|LOVR
1493 Djur som klassificeras som omsättningstillgång|LOVR
1510 Kundfordringar|KUND
1511 Kundfordringar|KUND
1512 Belånade kundfordringar (factoring)|KUND
1513 Kundfordringar - delad faktura|KUND
1516 Tvistiga kundfordringar|KUND
1518 Ej reskontraförda kundfordringar|KUND
1519 Nedskrivning av kundfordringar|KUND
1520 Växelfordringar|KUND
1525 Osäkra växelfordringar|KUND
1529 Nedskrivning av växelfordringar|KUND
1530 Kontraktsfordringar|KUND
1531 Kontraktsfordringar|KUND
1532 Belånade kontraktsfordringar|KUND
1536 Tvistiga kontraktsfordringar|KUND
1539 Nedskrivning av kontraktsfordringar|KUND
1550 Konsignationsfordringar|KUND
1560 Kundfordringar hos koncernföretag|FKONCK
1561 Kundfordringar hos moderföretag|FKONCK
1562 Kundfordringar hos dotterföretag|FKONCK
1569 Nedskrivning av kundfordringar hos koncernföretag|FKONCK
1570 Kundfordringar hos intresseföretag|FKONCK
1579 Nedskrivning av kundfordringar hos intresseföretag|FKONCK
1580 Fordringar för kontokort och kuponger|KUND
1610 Kortfristiga fordringar hos anställda|OFORD
1611 Reseförskott|OFORD
1612 Kontantförskott|OFORD
1613 Övriga förskott|OFORD
1614 Tillfälliga lån till anställda|OFORD
1619 Övriga fordringar hos anställda|OFORD
1620 Upparbetad men ej fakturerad intäkt|UPPAR
1630 Avräkning för skatter och avgifter (skattekonto)|OFORD
1640 Skattefordringar|OFORD
1650 Momsfordran|OFORD
1660 Kortfristiga fordringar hos koncernföretag|FKONCK
1661 Kortfristiga fordringar hos moderföretag|FKONCK
1662 Kortfristiga fordringar hos dotterföretag|FKONCK
1670 Kortfristiga fordringar hos intresseföretag|FKONCK
1680 Andra kortfristiga fordringar|OFORD
1681 Utlägg för kunder|OFORD
1682 Kortfristiga lånefordringar|OFORD
1683 Derivat|OFORD
1684 Kortfristiga fordringar hos leverantörer|OFORD
1685 Kortfristiga fordringar hos delägare eller närstående|OFORD
1687 Kortfristig del av långfristiga fordringar|OFORD
1688 Fordran arbetsmarknadsförsäkringar|OFORD
1689 Övriga kortfristiga fordringar|OFORD
1690 Fordringar för tecknat men ej inbetalt aktiekapital|OFORD
1710 Förutbetalda hyreskostnader|FUTB
1720 Förutbetalda leasingavgifter|FUTB
1730 Förutbetalda försäkringspremier|FUTB
1740 Förutbetalda räntekostnader|FUTB
1750 Upplupna hyresintäkter|FUTB
1760 Upplupna ränteintäkter|FUTB
1770 Tillgångar av kostnadsnatur|FUTB
1780 Upplupna avtalsintäkter|FUTB
1790 Övriga förutbetalda kostnader och upplupna intäkter|FUTB
1810 Andelar i börsnoterade företag|KPL
1820 Obligationer|KPL
1830 Konvertibla skuldebrev|KPL
1860 Andelar i koncernföretag|KPKONC
1869 Nedskrivning av andelar i koncernföretag|KPKONC
1880 Andra kortfristiga placeringar|KPL
1886 Derivat|KPL
1889 Nedskrivning av andra kortfristiga placeringar|KPL
1890 Nedskrivning av kortfristiga placeringar|KPL
1910 Kassa|KASSA
1911 Huvudkassa|KASSA
1912 Kassa 2|KASSA
1913 Kassa 3|KASSA
1920 PlusGiro|KASSA
1930 Företagskonto/checkkonto/affärskonto|KASSA
1940 Övriga bankkonton|KASSA
1950 Bankcertifikat|KASSA
1960 Koncernkonto moderföretag|KASSA
1970 Särskilda bankkonton|KASSA
1972 Upphovsmannakonto|KASSA
1973 Skogskonto|KASSA
1974 Spärrade bankmedel|KASSA
1979 Övriga särskilda bankkonton|KASSA
1980 Valutakonton|KASSA
1990 Redovisningsmedel|KASSA
2010 Eget kapital|EK
2011 Egna varuuttag|EKUT
2012 Avräkning för skatter och avgifter (skattekonto)|EKUT
2013 Övriga egna uttag|EKUT
2017 Årets kapitaltillskott|EKIN
2018 Övriga egna insättningar|EKIN
2019 Årets resultat|EKRES
2020 Eget kapital, delägare 2|EK
2021 Egna varuuttag, delägare 2|EKUT
2022 Avräkning för skatter och avgifter (skattekonto), delägare 2|EKUT
2023 Övriga egna uttag, delägare 2|EKUT
2027 Årets kapitaltillskott, delägare 2|EKIN
2028 Övriga egna insättningar, delägare 2|EKIN
2029 Årets resultat, delägare 2|EKRES
2030 Eget kapital, delägare 3|EK
2031 Egna varuuttag, delägare 3|EKUT
2032 Avräkning för skatter och avgifter (skattekonto), delägare 3|EKUT
2033 Övriga egna uttag, delägare 3|EKUT
2037 Årets kapitaltillskott, delägare 3|EKIN
2038 Övriga egna insättningar, delägare 3|EKIN
2039 Årets resultat, delägare 3|EKRES
2040 Eget kapital, delägare 4|EK
2041 Egna varuuttag, delägare 4|EKUT
2042 Avräkning för skatter och avgifter (skattekonto), delägare 4|EKUT
2043 Övriga egna uttag, delägare 4|EKUT
2047 Årets kapitaltillskott, delägare 4|EKIN
2048 Övriga egna insättningar, delägare 4|EKIN
2049 Årets resultat, delägare 4|EKRES
2050 Avsättning till expansionsfond|EK
2060 Eget kapital i ideella föreningar, stiftelser och registrerade trossamfund|EKB
2061 Eget kapital/stiftelsekapital/grundkapital|EKB
2065 Förändring i fond för verkligt värde|EKF
2066 Värdesäkringsfond|EKB
2067 Balanserad vinst eller förlust/balanserat kapital|EKF
2068 Vinst eller förlust från föregående år|EKF
2069 Årets resultat|EKRES
2070 Ändamålsbestämda medel|EKB
2071 Ändamål 1|EKB
2072 Ändamål 2|EKB
2080 Bundet eget kapital|EKB
2081 Aktiekapital|EKB
2082 Ej registrerat aktiekapital|EKB
2083 Medlemsinsatser|EKB
2084 Förlagsinsatser|EKB
2085 Uppskrivningsfond|EKB
2086 Reservfond|EKB
2087 Insatsemission|EKB
2088 Fond för yttre underhåll|EKB
2089 Fond för utvecklingsutgifter|EKB
2090 Fritt eget kapital|EKF
2091 Balanserad vinst eller förlust|EKF
2092 Mottagna/lämnade koncernbidrag|EKF
2093 Erhållna aktieägartillskott|EKF
2094 Egna aktier|EKF
2095 Fusionsresultat|EKF
2096 Fond för verkligt värde|EKF
2097 Fri överkursfond|EKF
2098 Vinst eller förlust från föregående år|EKF
2099 Årets resultat|EKRES
2110 Periodiseringsfonder|PFOND
2111 Periodiseringsfond 2001|PFOND
2112 Periodiseringsfond 2002|PFOND
2113 Periodiseringsfond 2003|PFOND
2114 Periodiseringsfond 2004|PFOND
2115 Periodiseringsfond 2005|PFOND
2116 Periodiseringsfond 2006|PFOND
2117 Periodiseringsfond 2007|PFOND
2118 Periodiseringsfond 2008|PFOND
2119 Periodiseringsfond 2009|PFOND
2120 Periodiseringsfond 2010|PFOND
2121 Periodiseringsfond 2011|PFOND
2122 Periodiseringsfond 2012|PFOND
2123 Periodiseringsfond 2013|PFOND
2124 Periodiseringsfond 2014|PFOND
2125 Periodiseringsfond 2015|PFOND
2126 Periodiseringsfond 2016|PFOND
2127 Periodiseringsfond 2017|PFOND
2128 Periodiseringsfond 2018|PFOND
2129 Periodiseringsfond 2019|PFOND
2150 Ackumulerade överavskrivningar|OAVS
2151 Ackumulerade överavskrivningar på immateriella anläggningstillgångar|OAVS
2152 Ackumulerade överavskrivningar på byggnader och markanläggningar|OAVS
2153 Ackumulerade överavskrivningar på maskiner och inventarier|OAVS
2160 Ersättningsfond|OOBR
2161 Ersättningsfond maskiner och inventarier|OOBR
2162 Ersättningsfond byggnader och markanläggningar|OOBR
2164 Ersättningsfond för djurlager i jordbruk och renskötsel|OOBR
2190 Övriga obeskattade reserver|OOBR
2196 Lagerreserv|OOBR
2199 Övriga obeskattade reserver|OOBR
2210 Avsättningar för pensioner enligt tryggandelagen|AVSPT
2220 Avsättningar för garantier|AVSO
2230 Övriga avsättningar för pensioner och liknande förpliktelser|AVSPO
2240 Avsättningar för uppskjutna skatter|AVSO
2250 Övriga avsättningar för skatter|AVSO
2252 Avsättningar för tvistiga skatter|AVSO
2253 Avsättningar särskild löneskatt, deklarationspost|AVSO
2290 Övriga avsättningar|AVSO
2310 Obligations- och förlagslån|OBL
2320 Konvertibla lån och liknande|OBL
2330 Checkräkningskredit|CHKL
2340 Byggnadskreditiv|KREDL
2350 Andra långfristiga skulder till kreditinstitut|KREDL
2360 Långfristiga skulder till koncernföretag|SKONCL
2370 Långfristiga skulder till intresseföretag|SKONCL
2390 Övriga långfristiga skulder|OSKL
2393 Lån från närstående personer, långfristig del|OSKL
2395 Andra långfristiga lån|OSKL
2399 Övriga långfristiga skulder|OSKL
2410 Andra kortfristiga låneskulder till kreditinstitut|KREDK
2417 Kortfristig del av långfristiga skulder till kreditinstitut|KREDK
2419 Övriga kortfristiga skulder till kreditinstitut|KREDK
2420 Förskott från kunder|FSKUND
2421 Ej inlösta presentkort|FSKUND
2430 Pågående arbeten|PAGAS
2431 Pågående arbeten, fakturering|PAGAS
2438 Pågående arbeten, nedlagda kostnader|PAGAS
2439 Beräknad förändring av pågående arbeten|PAGAS
2440 Leverantörsskulder|LEV
2441 Leverantörsskulder|LEV
2443 Konsignationsskulder|LEV
2445 Tvistiga leverantörsskulder|LEV
2448 Ej reskontraförda leverantörsskulder|LEV
2450 Fakturerad men ej upparbetad intäkt|FAKT
2460 Leverantörsskulder till koncernföretag|SKONCK
2470 Leverantörsskulder till intresseföretag|SKONCK
2480 Checkräkningskredit, kortfristig|CHKK
2490 Övriga kortfristiga skulder till kreditinstitut, kunder och leverantörer|OSKK
2492 Växelskulder|VAXEL
2499 Andra övriga kortfristiga skulder|OSKK
2510 Skatteskulder|SKATT
2512 Beräknad inkomstskatt|SKATT
2513 Beräknad fastighetsskatt/fastighetsavgift|SKATT
2514 Beräknad särskild löneskatt på pensionskostnader|SKATT
2515 Beräknad avkastningsskatt|SKATT
2517 Beräknad utländsk skatt|SKATT
2518 Betald F-skatt|SKATT
2610 Utgående moms, 25 %|MOMS
2611 Utgående moms på försäljning inom Sverige, 25 %|MOMS
2612 Utgående moms på egna uttag, 25 %|MOMS
2614 Utgående moms omvänd skattskyldighet, 25 %|MOMS
2615 Utgående moms import av varor, 25 %|MOMS
2618 Vilande utgående moms, 25 %|MOMS
2620 Utgående moms, 12 %|MOMS
2621 Utgående moms på försäljning inom Sverige, 12 %|MOMS
2630 Utgående moms, 6 %|MOMS
2631 Utgående moms på försäljning inom Sverige, 6 %|MOMS
2640 Ingående moms|MOMS
2641 Debiterad ingående moms|MOMS
2645 Beräknad ingående moms på förvärv från utlandet|MOMS
2647 Ingående moms omvänd skattskyldighet varor och tjänster i Sverige|MOMS
2648 Vilande ingående moms|MOMS
2649 Ingående moms, blandad verksamhet|MOMS
2650 Redovisningskonto för moms|MOMS
2660 Särskilda punktskatter|MOMS
2710 Personalskatt|PERS
2730 Lagstadgade sociala avgifter och särskild löneskatt|PERS
2731 Avräkning lagstadgade sociala avgifter|PERS
2732 Avräkning särskild löneskatt|PERS
2740 Avtalade sociala avgifter|PERS
2741 Avräkning avtalade sociala avgifter|PERS
2749 Övriga avtalade sociala avgifter, deklarationspost|PERS
2750 Utmätning i lön m.m.|PERS
2760 Semestermedel|PERS
2761 Avräkning semesterlöner|PERS
2790 Övriga löneavdrag|PERS
2791 Personalens intressekonto|PERS
2792 Lönsparande|PERS
2794 Fackföreningsavgifter|PERS
2810 Avräkning för factoring och belånade kontraktsfordringar|OSKK
2820 Kortfristiga skulder till anställda|OSKK
2821 Löneskulder|OSKK
2822 Reseräkningar|OSKK
2823 Tantiem, gratifikationer|OSKK
2830 Avräkning för annans räkning|OSKK
2840 Kortfristiga låneskulder|OSKK
2850 Avräkning för skatter och avgifter (skattekonto)|SKATT
2860 Kortfristiga skulder till koncernföretag|SKONCK
2870 Kortfristiga skulder till intresseföretag|SKONCK
2880 Skuld erhållna bidrag|OSKK
2890 Övriga kortfristiga skulder|OSKK
2891 Skulder under indrivning|OSKK
2893 Skulder till närstående personer, kortfristig del|OSKK
2898 Outtagen vinstutdelning|OSKK
2899 Övriga kortfristiga skulder|OSKK
2910 Upplupna löner|UPPL
2920 Upplupna semesterlöner|UPPL
2930 Upplupna pensionskostnader|UPPL
2940 Upplupna lagstadgade sociala och andra avgifter|UPPL
2941 Beräknade upplupna lagstadgade sociala avgifter|UPPL
2943 Beräknad upplupen särskild löneskatt på pensionskostnader, deklarationspost|UPPL
2944 Beräknad upplupen avkastningsskatt på pensionskostnader|UPPL
2950 Upplupna avtalade sociala avgifter|UPPL
2951 Upplupna avtalade arbetsmarknadsförsäkringar|UPPL
2959 Upplupna avtalade pensionsförsäkringsavgifter, deklarationspost|UPPL
2960 Upplupna räntekostnader|UPPL
2970 Förutbetalda intäkter|UPPL
2971 Förutbetalda hyresintäkter|UPPL
2972 Förutbetalda medlemsavgifter|UPPL
2990 Övriga upplupna kostnader och förutbetalda intäkter|UPPL
2991 Beräknat arvode för bokslut|UPPL
2992 Beräknat arvode för revision|UPPL
2993 Ospecificerad skuld till leverantörer|UPPL
2998 Övriga upplupna kostnader och förutbetalda intäkter|UPPL
2999 OBS-konto|UPPL
3000 Försäljning inom Sverige|NETTO
3001 Försäljning inom Sverige, 25 % moms|NETTO
3002 Försäljning inom Sverige, 12 % moms|NETTO
3003 Försäljning inom Sverige, 6 % moms|NETTO
3004 Försäljning inom Sverige, momsfri|NETTOMF
3010 Försäljning av varor|NETTO
3040 Försäljning av tjänster|NETTO
3100 Försäljning av varor utanför Sverige|NETTOMF
3105 Försäljning varor till land utanför EU|NETTOMF
3106 Försäljning varor till annat EU-land, momspliktig|NETTO
3108 Försäljning varor till annat EU-land, momsfri|NETTOMF
3200 Försäljning VMB och omvänd moms|NETTO
3211 Försäljning positiv VMB 25 %|NETTO
3212 Försäljning negativ VMB 25 %|NETTO
3231 Försäljning inom byggsektorn, omvänd skattskyldighet moms|NETTO
3300 Försäljning av tjänster utanför Sverige|NETTOMF
3305 Försäljning tjänster till land utanför EU|NETTOMF
3308 Försäljning tjänster till annat EU-land|NETTOMF
3400 Försäljning, egna uttag|NETTO
3401 Egna uttag momspliktiga, 25 %|NETTO
3402 Egna uttag momspliktiga, 12 %|NETTO
3403 Egna uttag momspliktiga, 6 %|NETTO
3404 Egna uttag, momsfria|NETTOMF
3500 Fakturerade kostnader (gruppkonto)|NETTO
3510 Fakturerat emballage|NETTO
3520 Fakturerade frakter|NETTO
3530 Fakturerade tull- och speditionskostnader m.m.|NETTO
3540 Faktureringsavgifter|NETTO
3550 Fakturerade resekostnader|NETTO
3560 Fakturerade kostnader till koncernföretag|NETTO
3570 Fakturerade kostnader till intresseföretag|NETTO
3590 Övriga fakturerade kostnader|NETTO
3600 Rörelsens sidointäkter (gruppkonto)|NETTO
3610 Försäljning av material|NETTO
3620 Tillfällig uthyrning av personal|NETTO
3630 Tillfällig uthyrning av transportmedel|NETTO
3670 Intäkter från värdepapper|NETTO
3680 Management fees|NETTO
3690 Övriga sidointäkter|NETTO
3700 Intäktskorrigeringar (gruppkonto)|NETTO
3710 Ofördelade intäktsreduktioner|NETTO
3730 Lämnade rabatter|NETTO
3731 Lämnade kassarabatter|NETTO
3732 Lämnade mängdrabatter|NETTO
3740 Öres- och kronutjämning|NETTO
3750 Punktskatter|NETTO
3790 Övriga intäktskorrigeringar|NETTO
3800 Aktiverat arbete för egen räkning (gruppkonto)|AKT
3840 Aktiverat arbete (material)|AKT
3850 Aktiverat arbete (omkostnader)|AKT
3870 Aktiverat arbete (personal)|AKT
3900 Övriga rörelseintäkter (gruppkonto)|ORI
3910 Hyres- och arrendeintäkter|ORI
3911 Hyresintäkter|ORI
3912 Arrendeintäkter|ORI
3913 Frivilligt momspliktiga hyresintäkter|ORI
3914 Övriga momspliktiga hyresintäkter|ORI
3920 Provisionsintäkter, licensintäkter och royalties|ORI
3921 Provisionsintäkter|ORI
3922 Licensintäkter och royalties|ORI
3925 Franchiseintäkter|ORI
3940 Orealiserade negativa/positiva värdeförändringar på säkringsinstrument|ORI
3950 Återvunna, tidigare avskrivna kundfordringar|ORI
3960 Valutakursvinster på fordringar och skulder av rörelsekaraktär|ORI
3970 Vinst vid avyttring av immateriella och materiella anläggningstillgångar|ORI
3971 Vinst vid avyttring av immateriella anläggningstillgångar|ORI
3972 Vinst vid avyttring av byggnader och mark|ORI
3973 Vinst vid avyttring av maskiner och inventarier|ORI
3980 Erhållna offentliga stöd m.m.|ORIMF
3981 Erhållna EU-bidrag|ORIMF
3985 Erhållna statliga bidrag|ORIMF
3987 Erhållna kommunala bidrag|ORIMF
3988 Erhållna bidrag och ersättningar för personal|ORIMF
3989 Övriga erhållna bidrag|ORIMF
3990 Övriga ersättningar och intäkter|ORI
3991 Konfliktersättning|ORIMF
3992 Erhållna skadestånd|ORIMF
3993 Erhållna donationer och gåvor|ORIMF
3994 Försäkringsersättningar|ORIMF
3995 Erhållet ackord på skulder av rörelsekaraktär|ACKORD
3996 Erhållna reklambidrag|ORI
3997 Sjuklöneersättning|ORIMF
3998 Återbäring av överskott från försäkringsföretag|ORIMF
3999 Övriga rörelseintäkter|ORI
4000 Inköp av varor från Sverige|HV
4010 Inköp material och varor|HV
4200 Sålda handelsvaror VMB|HV
4211 Sålda varor positiv VMB 25 %|HV
4212 Sålda varor negativ VMB 25 %|HV
4400 Momspliktiga inköp i Sverige|RAV
4415 Inköpta varor i Sverige, omvänd skattskyldighet, 25 % moms|RAV
4425 Inköpta tjänster i Sverige, omvänd skattskyldighet, 25 % moms|RAV
4500 Övriga momspliktiga inköp|RAV
4515 Inköp av varor från annat EU-land, 25 %|HV
4516 Inköp av varor från annat EU-land, 12 %|HV
4517 Inköp av varor från annat EU-land, 6 %|HV
4518 Inköp av varor från annat EU-land, momsfri|HV
4531 Import tjänster land utanför EU, 25 % moms|RAV
4535 Inköp av tjänster från annat EU-land, 25 %|RAV
4545 Import av varor, 25 % moms|HV
4600 Legoarbeten och underentreprenader (gruppkonto)|UE
4700 Reduktion av inköpspriser (gruppkonto)|HV
4730 Erhållna rabatter|HV
4731 Erhållna kassarabatter|HV
4732 Erhållna mängdrabatter|HV
4790 Övriga reduktioner av inköpspriser|HV
4900 Förändring av lager (gruppkonto)|HV
4910 Förändring av lager av råvaror|RAV
4920 Förändring av lager av tillsatsmaterial och förnödenheter|RAV
4930 Förändring av lager av halvfabrikat|RAV
4940 Förändring av produkter i arbete|LAGP
4950 Förändring av lager av färdiga varor|LAGP
4960 Förändring av lager av handelsvaror|HV
4970 Förändring av pågående arbeten, nedlagda kostnader|LAGP
4980 Förändring av lager av värdepapper|HV
4990 Lager och pågående arbeten (hela kontogruppen)|HV
5000 Lokalkostnader (gruppkonto)|EXT
5010 Lokalhyra|EXT
5011 Hyra för kontorslokaler|EXT
5012 Hyra för garage|EXT
5013 Hyra för lagerlokaler|EXT
5020 El för belysning|EXT
5030 Värme|EXT
5040 Vatten och avlopp|EXT
5050 Lokaltillbehör|EXT
5060 Städning och renhållning|EXT
5061 Städning|EXT
5062 Sophämtning|EXT
5063 Hyra för sopcontainer|EXT
5064 Snöröjning|EXT
5065 Trädgårdsskötsel|EXT
5070 Reparation och underhåll av lokaler|EXT
5090 Övriga lokalkostnader|EXT
5098 Övriga lokalkostnader, avdragsgilla|EXT
5099 Övriga lokalkostnader, ej avdragsgilla|EXTND
5100 Fastighetskostnader (gruppkonto)|EXT
5110 Tomträttsavgäld/arrende|EXT
5120 El för belysning|EXT
5130 Värme|EXT
5140 Vatten och avlopp|EXT
5160 Städning och renhållning|EXT
5170 Reparation och underhåll av fastighet|EXT
5190 Övriga fastighetskostnader|EXT
5191 Fastighetsskatt/fastighetsavgift|EXT
5192 Fastighetsförsäkringspremier|EXT
5193 Fastighetsskötsel och förvaltning|EXT
5198 Övriga fastighetskostnader, avdragsgilla|EXT
5199 Övriga fastighetskostnader, ej avdragsgilla|EXTND
5200 Hyra av anläggningstillgångar (gruppkonto)|EXT
5210 Hyra av maskiner och andra tekniska anläggningar|EXT
5220 Hyra av inventarier och verktyg|EXT
5250 Hyra av datorer|EXT
5290 Övriga hyreskostnader för anläggningstillgångar|EXT
5300 Energikostnader (gruppkonto)|EXT
5310 El för drift|EXT
5320 Gas|EXT
5330 Eldningsolja|EXT
5340 Stenkol och koks|EXT
5350 Torv, träkol, ved och annat träbränsle|EXT
5360 Bensin, fotogen och motorbrännolja|EXT
5370 Fjärrvärme, kyla och ånga|EXT
5380 Vatten|EXT
5390 Övriga energikostnader|EXT
5400 Förbrukningsinventarier och förbrukningsmaterial (gruppkonto)|EXT
5410 Förbrukningsinventarier|EXT
5420 Programvaror|EXT
5430 Transportinventarier|EXT
5440 Förbrukningsemballage|EXT
5460 Förbrukningsmaterial|EXT
5480 Arbetskläder och skyddsmaterial|EXT
5490 Övriga förbrukningsinventarier och förbrukningsmaterial|EXT
5500 Reparation och underhåll (gruppkonto)|EXT
5510 Reparation och underhåll av maskiner och andra tekniska anläggningar|EXT
5520 Reparation och underhåll av inventarier, verktyg och datorer m.m.|EXT
5530 Reparation och underhåll av installationer|EXT
5550 Reparation och underhåll av förbrukningsinventarier|EXT
5580 Underhåll och tvätt av arbetskläder|EXT
5590 Övriga kostnader för reparation och underhåll|EXT
5600 Kostnader för transportmedel (gruppkonto)|EXT
5610 Personbilskostnader|EXT
5611 Drivmedel för personbilar|EXT
5612 Försäkring och skatt för personbilar|EXT
5613 Reparation och underhåll av personbilar|EXT
5615 Leasing av personbilar|EXT
5616 Trängselskatt, avdragsgill|EXT
5619 Övriga personbilskostnader|EXT
5620 Lastbilskostnader|EXT
5630 Truckkostnader|EXT
5640 Kostnader för arbetsmaskiner|EXT
5650 Traktorkostnader|EXT
5660 Motorcykel-, moped- och skoterkostnader|EXT
5670 Båt-, flygplans- och helikopterkostnader|EXT
5690 Övriga kostnader för transportmedel|EXT
5700 Frakter och transporter (gruppkonto)|EXT
5710 Frakter, transporter och försäkringar vid varudistribution|EXT
5720 Tull- och speditionskostnader m.m.|EXT
5730 Arbetstransporter|EXT
5790 Övriga kostnader för frakter och transporter|EXT
5800 Resekostnader (gruppkonto)|EXT
5810 Biljetter|EXT
5820 Hyrbilskostnader|EXT
5830 Kost och logi|EXT
5831 Kost och logi i Sverige|EXT
5832 Kost och logi i utlandet|EXT
5890 Övriga resekostnader|EXT
5900 Reklam och PR (gruppkonto)|EXT
5910 Annonsering|EXT
5920 Utomhus- och trafikreklam|EXT
5930 Reklamtrycksaker och direktreklam|EXT
5940 Utställningar och mässor|EXT
5950 Butiksreklam och återförsäljarreklam|EXT
5960 Varuprover, reklamgåvor, presentreklam och tävlingar|EXT
5970 Film-, radio-, TV- och Internetreklam|EXT
5980 PR, institutionell reklam och sponsring|EXT
5990 Övriga kostnader för reklam och PR|EXT
6000 Övriga försäljningskostnader (gruppkonto)|EXT
6010 Kataloger, prislistor m.m.|EXT
6040 Kontokortsavgifter|EXT
6050 Försäljningsprovisioner|EXT
6055 Franchisekostnader o.dyl.|EXT
6060 Kreditförsäljningskostnader|EXT
6061 Kreditupplysning|EXT
6062 Inkasso och KFM-avgifter|EXT
6063 Kreditförsäkringspremier|EXT
6064 Factoringavgifter|EXT
6070 Representation|EXT
6071 Representation, avdragsgill|EXT
6072 Representation, ej avdragsgill|EXTND
6080 Bankgarantier|EXT
6090 Övriga försäljningskostnader|EXT
6100 Kontorsmateriel och trycksaker (gruppkonto)|EXT
6110 Kontorsmateriel|EXT
6150 Trycksaker|EXT
6200 Tele och post (gruppkonto)|EXT
6210 Telekommunikation|EXT
6211 Fast telefoni|EXT
6212 Mobiltelefon|EXT
6213 Mobilsökning|EXT
6214 Fax|EXT
6230 Datakommunikation|EXT
6250 Postbefordran|EXT
6300 Företagsförsäkringar och övriga riskkostnader (gruppkonto)|EXT
6310 Företagsförsäkringar|EXT
6320 Självrisker vid skada|EXT
6330 Förluster i pågående arbeten|EXT
6340 Lämnade skadestånd|EXT
6341 Lämnade skadestånd, avdragsgilla|EXT
6342 Lämnade skadestånd, ej avdragsgilla|EXTND
6350 Förluster på kundfordringar|EXT
6351 Konstaterade förluster på kundfordringar|EXT
6352 Befarade förluster på kundfordringar|EXT
6360 Garantikostnader|EXT
6370 Kostnader för bevakning och larm|EXT
6380 Förluster på övriga kortfristiga fordringar|EXT
6390 Övriga riskkostnader|EXT
6400 Förvaltningskostnader (gruppkonto)|EXT
6410 Styrelsearvoden som inte är lön|EXT
6420 Ersättningar till revisor|EXT
6421 Revision|EXT
6422 Revisionsverksamhet utöver revision|EXT
6423 Skatterådgivning - revisor|EXT
6424 Övriga tjänster - revisor|EXT
6430 Management fees|EXT
6440 Årsredovisning och delårsrapporter|EXT
6450 Bolagsstämma/års- eller föreningsstämma|EXT
6490 Övriga förvaltningskostnader|EXT
6500 Övriga externa tjänster (gruppkonto)|EXT
6510 Mätningskostnader|EXT
6520 Ritnings- och kopieringskostnader|EXT
6530 Redovisningstjänster|EXT
6540 IT-tjänster|EXT
6550 Konsultarvoden|EXT
6560 Serviceavgifter till branschorganisationer|EXT
6570 Bankkostnader|EXT
6580 Advokat- och rättegångskostnader|EXT
6590 Övriga externa tjänster|EXT
6800 Inhyrd personal (gruppkonto)|EXT
6810 Inhyrd produktionspersonal|EXT
6820 Inhyrd lagerpersonal|EXT
6830 Inhyrd transportpersonal|EXT
6840 Inhyrd kontors- och ekonomipersonal|EXT
6850 Inhyrd IT-personal|EXT
6860 Inhyrd marknads- och försäljningspersonal|EXT
6870 Inhyrd restaurang- och butikspersonal|EXT
6880 Inhyrda företagsledare|EXT
6890 Övrig inhyrd personal|EXT
6900 Övriga externa kostnader (gruppkonto)|EXT
6910 Licensavgifter och royalties|EXT
6920 Kostnader för egna patent|EXT
6930 Kostnader för varumärken m.m.|EXT
6940 Kontroll-, provnings- och stämpelavgifter|EXT
6950 Tillsynsavgifter myndigheter|EXT
6970 Tidningar, tidskrifter och facklitteratur|EXT
6980 Föreningsavgifter|EXT
6981 Föreningsavgifter, avdragsgilla|EXT
6982 Föreningsavgifter, ej avdragsgilla|EXTND
6990 Övriga externa kostnader|EXT
6991 Övriga externa kostnader, avdragsgilla|EXT
6992 Övriga externa kostnader, ej avdragsgilla|EXTND
6993 Lämnade bidrag och gåvor|EXTND
6996 Betald utländsk inkomstskatt|EXT
6997 Obetald utländsk inkomstskatt|EXT
6998 Utländsk moms|EXT
6999 Ingående moms, blandad verksamhet|EXT
7000 Löner till kollektivanställda (gruppkonto)|PERSK
7010 Löner till kollektivanställda|PERSK
7011 Löner till kollektivanställda|PERSK
7012 Vinstandelar till kollektivanställda|PERSK
7030 Löner till kollektivanställda (utlandsanställda)|PERSK
7080 Löner för ej arbetad tid till kollektivanställda|PERSK
7081 Sjuklöner till kollektivanställda|PERSK
7082 Semesterlöner till kollektivanställda|PERSK
7083 Föräldraersättning till kollektivanställda|PERSK
7090 Förändring av semesterlöneskuld|PERSK
7200 Löner till tjänstemän och företagsledare (gruppkonto)|PERSK
7210 Löner till tjänstemän|PERSK
7220 Löner till företagsledare|PERSK
7230 Löner till tjänstemän och ftgsledare (utlandsanställda)|PERSK
7240 Styrelsearvoden|PERSK
7280 Löner för ej arbetad tid till tjänstemän och företagsledare|PERSK
7281 Sjuklöner till tjänstemän|PERSK
7285 Semesterlöner till tjänstemän|PERSK
7290 Förändring av semesterlöneskuld|PERSK
7300 Kostnadsersättningar och förmåner (gruppkonto)|PERSK
7310 Kontanta extraersättningar|PERSK
7320 Traktamenten vid tjänsteresa|PERSK
7321 Skattefria traktamenten, Sverige|PERSK
7322 Skattepliktiga traktamenten, Sverige|PERSK
7323 Skattefria traktamenten, utlandet|PERSK
7324 Skattepliktiga traktamenten, utlandet|PERSK
7330 Bilersättningar|PERSK
7331 Skattefria bilersättningar|PERSK
7332 Skattepliktiga bilersättningar|PERSK
7350 Ersättningar för föreskrivna arbetskläder|PERSK
7370 Representationsersättningar|PERSK
7380 Kostnader för förmåner till anställda|PERSK
7381 Kostnader för fri bostad|PERSK
7382 Kostnader för fria eller subventionerade måltider|PERSK
7385 Kostnader för fri bil|PERSK
7387 Kostnader för lånedatorer|PERSK
7388 Anställdas ersättning för erhållna förmåner|PERSK
7389 Övriga kostnader för förmåner|PERSK
7390 Övriga kostnadsersättningar och förmåner|PERSK
7399 Motkonto skattepliktiga förmåner|PERSK
7400 Pensionskostnader (gruppkonto)|PERSK
7410 Pensionsförsäkringspremier|PERSK
7411 Premier för kollektiva pensionsförsäkringar|PERSK
7412 Premier för individuella pensionsförsäkringar|PERSK
7420 Förändring av pensionsskuld|PERSK
7430 Avdrag för räntedel i pensionskostnad|PERSK
7440 Förändring av pensionsstiftelsekapital|PERSK
7460 Pensionsutbetalningar|PERSK
7470 Förvaltnings- och kreditförsäkringsavgifter|PERSK
7490 Övriga pensionskostnader|PERSK
7500 Sociala och andra avgifter enligt lag och avtal (gruppkonto)|PERSK
7510 Arbetsgivaravgifter 31,42 %|PERSK
7519 Sociala avgifter för semester- och löneskulder|PERSK
7530 Särskild löneskatt|PERSK
7531 Särskild löneskatt för vissa försäkringsersättningar m.m.|PERSK
7532 Särskild löneskatt pensionskostnader, deklarationspost|PERSDD
7533 Särskild löneskatt för pensionskostnader|PERSK
7550 Avkastningsskatt på pensionsmedel|PERSK
7570 Premier för arbetsmarknadsförsäkringar|PERSK
7571 Arbetsmarknadsförsäkringar|PERSK
7572 Arbetsmarknadsförsäkringar pensionsförsäkringspremier, deklarationspost|PERSDD
7580 Gruppförsäkringspremier|PERSK
7581 Grupplivförsäkringspremier|PERSK
7582 Gruppsjukförsäkringspremier|PERSK
7583 Gruppolycksfallsförsäkringspremier|PERSK
7589 Övriga gruppförsäkringspremier|PERSK
7590 Övriga sociala och andra avgifter enligt lag och avtal|PERSK
7600 Övriga personalkostnader (gruppkonto)|PERSK
7610 Utbildning|PERSK
7620 Sjuk- och hälsovård|PERSK
7621 Sjuk- och hälsovård, avdragsgill|PERSK
7622 Sjuk- och hälsovård, ej avdragsgill|PERSND
7623 Sjukvårdsförsäkring, ej avdragsgill|PERSND
7630 Personalrepresentation|PERSK
7631 Personalrepresentation, avdragsgill|PERSK
7632 Personalrepresentation, ej avdragsgill|PERSND
7650 Sjuklöneförsäkring|PERSK
7670 Förändring av personalstiftelsekapital|PERSK
7690 Övriga personalkostnader|PERSK
7691 Personalrekrytering|PERSK
7692 Begravningshjälp|PERSK
7693 Fritidsverksamhet|PERSK
7699 Övriga personalkostnader|PERSK
7700 Nedskrivningar och återföring av nedskrivningar (gruppkonto)|AVSM
7710 Nedskrivningar av immateriella anläggningstillgångar|AVSM
7720 Nedskrivningar av byggnader och mark|AVSB
7730 Nedskrivningar av maskiner och inventarier|AVSM
7740 Nedskrivningar av vissa omsättningstillgångar|NEDOMS
7760 Återföring av nedskrivningar av immateriella anläggningstillgångar|AVSM
7770 Återföring av nedskrivningar av byggnader och mark|AVSB
7780 Återföring av nedskrivningar av maskiner och inventarier|AVSM
7790 Återföring av nedskrivningar av vissa omsättningstillgångar|NEDOMS
7800 Avskrivningar enligt plan (gruppkonto)|AVSM
7810 Avskrivningar på immateriella anläggningstillgångar|AVSM
7811 Avskrivningar på balanserade utgifter|AVSM
7812 Avskrivningar på koncessioner m.m.|AVSM
7813 Avskrivningar på patent|AVSM
7814 Avskrivningar på licenser|AVSM
7815 Avskrivningar på varumärken|AVSM
7816 Avskrivningar på hyresrätter, tomträtter och liknande|AVSM
7817 Avskrivningar på goodwill|AVSM
7819 Avskrivningar på övriga immateriella anläggningstillgångar|AVSM
7820 Avskrivningar på byggnader och markanläggningar|AVSB
7821 Avskrivningar på byggnader|AVSB
7824 Avskrivningar på markanläggningar|AVSB
7829 Avskrivningar på övriga byggnader|AVSB
7830 Avskrivningar på maskiner och inventarier|AVSM
7831 Avskrivningar på maskiner och andra tekniska anläggningar|AVSM
7832 Avskrivningar på inventarier och verktyg|AVSM
7833 Avskrivningar på installationer|AVSM
7834 Avskrivningar på bilar och andra transportmedel|AVSM
7835 Avskrivningar på datorer|AVSM
7836 Avskrivningar på leasade tillgångar|AVSM
7839 Avskrivningar på övriga maskiner och inventarier|AVSM
7840 Avskrivningar på förbättringsutgifter på annans fastighet|AVSB
7900 Övriga rörelsekostnader (gruppkonto)|ORK
7940 Orealiserade positiva/negativa värdeförändringar på säkringsinstrument|ORK
7960 Valutakursförluster på fordringar och skulder av rörelsekaraktär|ORK
7970 Förlust vid avyttring av immateriella och materiella anläggningstillgångar|ORK
7971 Förlust vid avyttring av immateriella anläggningstillgångar|ORK
7972 Förlust vid avyttring av byggnader och mark|ORK
7973 Förlust vid avyttring av maskiner och inventarier|ORK
7990 Övriga rörelsekostnader|ORK
8000 Resultat från andelar i koncernföretag (gruppkonto)|KONCR
8010 Utdelning på andelar i koncernföretag|KONCU
8012 Utdelning på andelar i dotterföretag|KONCU
8020 Resultat vid försäljning av andelar i koncernföretag|KONCV
8030 Resultatandelar från handelsbolag (dotterföretag)|KONCH
8070 Nedskrivningar av andelar i och långfristiga fordringar hos koncernföretag|KONCN
8080 Återföringar av nedskrivningar av andelar i och långfristiga fordringar hos koncernföretag|KONCR
8100 Resultat från andelar i intresseföretag (gruppkonto)|INTRR
8110 Utdelningar på andelar i intresseföretag|INTRU
8120 Resultat vid försäljning av andelar i intresseföretag|INTRV
8130 Resultatandelar från handelsbolag (intresseföretag)|INTRH
8170 Nedskrivningar av andelar i och långfristiga fordringar hos intresseföretag|INTRN
8180 Återföringar av nedskrivningar av andelar i och långfristiga fordringar hos intresseföretag|INTRR
8200 Resultat från övriga värdepapper och långfristiga fordringar (anläggningstillgångar) (gruppkonto)|FINR
8210 Utdelningar på andelar i andra företag|FINR
8212 Utdelningar från övriga företag|FINR
8220 Resultat vid försäljning av värdepapper i och långfristiga fordringar hos andra företag|FINV
8230 Valutakursdifferenser på långfristiga fordringar|FINR
8240 Resultatandelar från handelsbolag (andra företag)|FINH
8250 Ränteintäkter från långfristiga fordringar hos och värdepapper i andra företag|FINR
8254 Skattefria ränteintäkter, långfristiga tillgångar|FINF
8260 Ränteintäkter från långfristiga fordringar hos och värdepapper i koncernföretag|FINR
8270 Nedskrivningar av innehav av andelar i och långfristiga fordringar hos andra företag|NEDFIN
8280 Återföringar av nedskrivningar av andelar i och långfristiga fordringar hos andra företag|FINR
8290 Värdering till verkligt värde, anläggningstillgångar|FINR
8300 Övriga ränteintäkter och liknande resultatposter (gruppkonto)|RANTI
8310 Ränteintäkter från omsättningstillgångar|RANTI
8311 Ränteintäkter från bank|RANTI
8312 Ränteintäkter från kortfristiga placeringar|RANTI
8313 Ränteintäkter från kortfristiga fordringar|RANTI
8314 Skattefria ränteintäkter|RANTIF
8317 Ränteintäkter för dold räntekompensation|RANTI
8319 Övriga ränteintäkter från omsättningstillgångar|RANTI
8320 Värdering till verkligt värde, omsättningstillgångar|RANTI
8330 Valutakursdifferenser på kortfristiga fordringar och placeringar|RANTI
8340 Utdelningar på kortfristiga placeringar|RANTI
8350 Resultat vid försäljning av kortfristiga placeringar|RANTI
8360 Övriga ränteintäkter från koncernföretag|RANTI
8370 Nedskrivningar av kortfristiga placeringar|NEDKP
8380 Återföringar av nedskrivningar av kortfristiga placeringar|RANTI
8390 Övriga finansiella intäkter|RANTI
8400 Räntekostnader och liknande resultatposter (gruppkonto)|RANTK
8410 Räntekostnader för långfristiga skulder|RANTK
8411 Räntekostnader för obligations-, förlags- och konvertibla lån|RANTK
8412 Räntedel i årets pensionskostnad|RANTK
8413 Räntekostnader för checkräkningskredit|RANTK
8415 Räntekostnader för andra skulder till kreditinstitut|RANTK
8417 Räntekostnader för dold räntekompensation|RANTK
8419 Övriga räntekostnader för långfristiga skulder|RANTK
8420 Räntekostnader för kortfristiga skulder|RANTK
8421 Räntekostnader till kreditinstitut|RANTK
8422 Dröjsmålsräntor för leverantörsskulder|RANTK
8423 Räntekostnader för skatter och avgifter|RANTKND
8424 Räntekostnader byggnadskreditiv|RANTK
8429 Övriga räntekostnader för kortfristiga skulder|RANTK
8430 Valutakursdifferenser på skulder|RANTK
8440 Erhållna räntebidrag|RANTK
8450 Orealiserade värdeförändringar på skulder|RANTK
8460 Räntekostnader till koncernföretag|RANTK
8480 Aktiverade ränteutgifter|RANTK
8490 Övriga skuldrelaterade poster|RANTK
8491 Erhållet ackord på skulder till kreditinstitut m.m.|RANTKA
8700 Extraordinära intäkter och kostnader (gruppkonto)|EXTRI
8710 Extraordinära intäkter|EXTRI
8750 Extraordinära kostnader|EXTRK
8800 Bokslutsdispositioner (gruppkonto)|OBD
8810 Förändring av periodiseringsfond|PFAV
8811 Avsättning till periodiseringsfond|PFAV
8819 Återföring från periodiseringsfond|PFAT
8820 Mottagna koncernbidrag|KBM
8830 Lämnade koncernbidrag|KBL
8840 Lämnade gottgörelser|KBL
8850 Förändring av överavskrivningar|OAVF
8851 Förändring av överavskrivningar, immateriella anläggningstillgångar|OAVF
8852 Förändring av överavskrivningar, byggnader och markanläggningar|OAVF
8853 Förändring av överavskrivningar, maskiner och inventarier|OAVF
8860 Förändring av ersättningsfond|OBD
8880 Förändring av obeskattade intäkter|OBD
8890 Övriga bokslutsdispositioner|OBD
8892 Nedskrivningar av konsolideringskaraktär av anläggningstillgångar|OBD
8896 Förändring av lagerreserv|OBD
8899 Övriga bokslutsdispositioner|OBD
8900 Skatter och årets resultat (gruppkonto)|SKATTR
8910 Skatt som belastar årets resultat|SKATTR
8920 Skatt på grund av ändrad beskattning|SKATTR
8930 Restituerad skatt|SKATTR
8940 Uppskjuten skatt|SKATTR
8980 Övriga skatter|SKATTR
8990 Resultat|ARSR
8999 Årets resultat|ARSR
"""

# The older BAS 95/96 chart: number, name, the base account it corresponds to. It is the
# numbering of the program's own older closings (cash and bank in 1000-1099). Files of the older
# chart type from other programs number their accounts as the standard chart does; the mapping
# server reads those by their numbers (a chart whose cash and bank accounts sit in 1900-1999),
# and any account this table does not name by its number as the standard chart, so the table
# needs no entry for them.
BAS95 = """
1010 Kassa|1910
1011 Växelkassa|1911
1020 Postgiro|1920
1030 Bank, checkräkningskonto|1930
1040 Bank, övriga konton|1940
1050 Bank, valutakonto|1980
1080 Spärrade bankmedel|1974
1090 Redovisningsmedel|1990
1110 Aktier och andelar, kortfristiga|1810
1120 Obligationer, kortfristiga|1820
1180 Övriga kortfristiga placeringar|1880
1210 Kundfordringar|1510
1220 Växelfordringar|1520
1230 Osäkra kundfordringar|1516
1240 Kundfordringar hos koncernföretag|1560
1290 Nedskrivning av kundfordringar|1519
1310 Fordringar hos anställda|1610
1320 Kortfristiga fordringar hos koncernföretag|1660
1330 Skattefordringar|1640
1340 Skattekonto|1630
1350 Momsfordran|1650
1380 Övriga kortfristiga fordringar|1689
1410 Förutbetalda hyreskostnader|1710
1420 Förutbetalda försäkringspremier|1730
1430 Förutbetalda räntekostnader|1740
1440 Upplupna ränteintäkter|1760
1490 Övriga förutbetalda kostnader och upplupna intäkter|1790
1510 Lager av råvaror|1410
1520 Lager av förnödenheter|1420
1540 Produkter i arbete|1440
1560 Lager av färdiga varor|1450
1570 Lager av handelsvaror|1460
1580 Pågående arbeten|1470
1590 Förskott till leverantörer|1480
1610 Balanserade utgifter för forskning och utveckling|1011
1620 Patent och licenser|1030
1630 Hyresrätter|1060
1640 Goodwill|1070
1710 Aktier i dotterföretag|1310
1720 Andra aktier och andelar|1350
1730 Långfristiga fordringar hos koncernföretag|1320
1740 Lån till delägare|1360
1780 Andra långfristiga fordringar|1380
1810 Maskiner|1211
1819 Ackumulerade avskrivningar på maskiner|1219
1820 Inventarier|1221
1829 Ackumulerade avskrivningar på inventarier|1229
1830 Bilar och andra transportmedel|1240
1839 Ackumulerade avskrivningar på bilar och andra transportmedel|1249
1840 Datorer|1250
1849 Ackumulerade avskrivningar på datorer|1259
1880 Pågående nyanläggningar, maskiner och inventarier|1280
1910 Byggnader|1110
1919 Ackumulerade avskrivningar på byggnader|1119
1920 Markanläggningar|1150
1929 Ackumulerade avskrivningar på markanläggningar|1159
1930 Mark|1130
1940 Förbättringsutgifter på annans fastighet|1120
1949 Ackumulerade avskrivningar på förbättringsutgifter på annans fastighet|1129
2010 Eget kapital|2010
2011 Egna uttag|2013
2012 Egna insättningar|2018
2019 Årets resultat, enskild firma|2019
2080 Aktiekapital|2081
2081 Reservfond|2086
2082 Uppskrivningsfond|2085
2090 Balanserad vinst eller förlust|2091
2099 Årets resultat|2099
2110 Periodiseringsfonder|2110
2150 Ackumulerade överavskrivningar|2150
2190 Övriga obeskattade reserver|2190
2210 Avsättningar för pensioner|2210
2290 Övriga avsättningar|2290
2310 Obligationslån|2310
2330 Checkräkningskredit|2330
2350 Skulder till kreditinstitut|2350
2390 Övriga långfristiga skulder|2390
2410 Kortfristiga skulder till kreditinstitut|2410
2420 Förskott från kunder|2420
2440 Leverantörsskulder|2440
2460 Leverantörsskulder till koncernföretag|2460
2480 Checkräkningskredit, kortfristig|2480
2510 Skatteskulder|2510
2512 Beräknad inkomstskatt|2512
2610 Utgående moms|2610
2640 Ingående moms|2640
2650 Redovisningskonto för moms|2650
2710 Personalskatt|2710
2730 Lagstadgade sociala avgifter|2730
2820 Kortfristiga skulder till anställda|2820
2860 Kortfristiga skulder till koncernföretag|2860
2890 Övriga kortfristiga skulder|2890
2910 Upplupna löner|2910
2920 Upplupna semesterlöner|2920
2940 Upplupna sociala avgifter|2940
2960 Upplupna räntekostnader|2960
2970 Förutbetalda intäkter|2970
2990 Övriga upplupna kostnader och förutbetalda intäkter|2990
3010 Försäljning, momspliktig|3001
3040 Försäljning, momsfri|3004
3050 Försäljning, export|3105
3060 Försäljning till annat EU-land|3108
3510 Fakturerade frakter|3520
3740 Öres- och kronutjämning|3740
3910 Hyresintäkter|3911
3970 Vinst vid avyttring av anläggningstillgångar|3970
3990 Övriga rörelseintäkter|3990
4010 Inköp av varor|4010
4600 Legoarbeten och underentreprenader|4600
4730 Erhållna rabatter|4730
4900 Förändring av lager|4900
5010 Lokalhyra|5010
5020 El för belysning|5020
5060 Städning och renhållning|5060
5090 Övriga lokalkostnader|5090
5410 Förbrukningsinventarier|5410
5460 Förbrukningsmaterial|5460
5610 Personbilskostnader|5610
5710 Frakter och transporter|5710
5800 Resekostnader|5800
5910 Annonsering|5910
6070 Representation|6070
6110 Kontorsmateriel|6110
6210 Telefon|6210
6250 Porto|6250
6310 Företagsförsäkringar|6310
6350 Kundförluster|6350
6420 Revisionsarvoden|6420
6530 Redovisningstjänster|6530
6570 Bankkostnader|6570
6990 Övriga externa kostnader|6990
7010 Löner till kollektivanställda|7010
7210 Löner till tjänstemän|7210
7220 Löner till företagsledare|7220
7410 Pensionsförsäkringspremier|7410
7510 Arbetsgivaravgifter|7510
7530 Särskild löneskatt|7530
7610 Utbildning|7610
7690 Övriga personalkostnader|7690
7820 Avskrivningar på byggnader|7821
7830 Avskrivningar på maskiner och inventarier|7830
7970 Förlust vid avyttring av anläggningstillgångar|7970
8310 Ränteintäkter|8310
8410 Räntekostnader|8410
8810 Förändring av periodiseringsfond|8810
8850 Förändring av överavskrivningar|8850
8910 Skatt på årets resultat|8910
8999 Årets resultat|8999
"""

# The sole trader's simplified chart: number, name, base account.
NE2007 = """
1110 Byggnader|1110
1119 Ackumulerade avskrivningar på byggnader|1119
1130 Mark|1130
1150 Markanläggningar|1150
1220 Inventarier och verktyg|1220
1229 Ackumulerade avskrivningar på inventarier och verktyg|1229
1240 Bilar och andra transportmedel|1240
1249 Ackumulerade avskrivningar på bilar och andra transportmedel|1249
1250 Datorer|1250
1259 Ackumulerade avskrivningar på datorer|1259
1460 Lager av handelsvaror|1460
1470 Pågående arbeten|1470
1510 Kundfordringar|1510
1610 Kortfristiga fordringar hos anställda|1610
1630 Avräkning för skatter och avgifter (skattekonto)|1630
1650 Momsfordran|1650
1680 Andra kortfristiga fordringar|1680
1790 Övriga förutbetalda kostnader och upplupna intäkter|1790
1910 Kassa|1910
1920 PlusGiro|1920
1930 Företagskonto/checkkonto/affärskonto|1930
1940 Övriga bankkonton|1940
2010 Eget kapital|2010
2011 Egna varuuttag|2011
2012 Avräkning för skatter och avgifter (skattekonto)|2012
2013 Övriga egna uttag|2013
2017 Årets kapitaltillskott|2017
2018 Övriga egna insättningar|2018
2019 Årets resultat|2019
2050 Avsättning till expansionsfond|2050
2110 Periodiseringsfonder|2110
2150 Ackumulerade överavskrivningar|2150
2350 Andra långfristiga skulder till kreditinstitut|2350
2390 Övriga långfristiga skulder|2390
2410 Andra kortfristiga låneskulder till kreditinstitut|2410
2420 Förskott från kunder|2420
2440 Leverantörsskulder|2440
2510 Skatteskulder|2510
2610 Utgående moms, 25 %|2610
2620 Utgående moms, 12 %|2620
2630 Utgående moms, 6 %|2630
2640 Ingående moms|2640
2650 Redovisningskonto för moms|2650
2710 Personalskatt|2710
2730 Lagstadgade sociala avgifter och särskild löneskatt|2730
2890 Övriga kortfristiga skulder|2890
2920 Upplupna semesterlöner|2920
2990 Övriga upplupna kostnader och förutbetalda intäkter|2990
3001 Försäljning inom Sverige, 25 % moms|3001
3002 Försäljning inom Sverige, 12 % moms|3002
3003 Försäljning inom Sverige, 6 % moms|3003
3004 Försäljning inom Sverige, momsfri|3004
3105 Försäljning varor till land utanför EU|3105
3108 Försäljning varor till annat EU-land, momsfri|3108
3401 Egna uttag momspliktiga, 25 %|3401
3740 Öres- och kronutjämning|3740
3900 Övriga rörelseintäkter (gruppkonto)|3900
3980 Erhållna offentliga stöd m.m.|3980
3990 Övriga ersättningar och intäkter|3990
4010 Inköp material och varor|4010
4600 Legoarbeten och underentreprenader (gruppkonto)|4600
4960 Förändring av lager av handelsvaror|4960
5010 Lokalhyra|5010
5020 El för belysning|5020
5060 Städning och renhållning|5060
5090 Övriga lokalkostnader|5090
5410 Förbrukningsinventarier|5410
5460 Förbrukningsmaterial|5460
5611 Drivmedel för personbilar|5611
5612 Försäkring och skatt för personbilar|5612
5613 Reparation och underhåll av personbilar|5613
5615 Leasing av personbilar|5615
5800 Resekostnader (gruppkonto)|5800
5910 Annonsering|5910
6071 Representation, avdragsgill|6071
6072 Representation, ej avdragsgill|6072
6110 Kontorsmateriel|6110
6211 Fast telefoni|6211
6212 Mobiltelefon|6212
6230 Datakommunikation|6230
6250 Postbefordran|6250
6310 Företagsförsäkringar|6310
6530 Redovisningstjänster|6530
6570 Bankkostnader|6570
6981 Föreningsavgifter, avdragsgilla|6981
6982 Föreningsavgifter, ej avdragsgilla|6982
6991 Övriga externa kostnader, avdragsgilla|6991
6992 Övriga externa kostnader, ej avdragsgilla|6992
7010 Löner till kollektivanställda|7010
7210 Löner till tjänstemän|7210
7331 Skattefria bilersättningar|7331
7510 Arbetsgivaravgifter 31,42 %|7510
7690 Övriga personalkostnader|7690
7821 Avskrivningar på byggnader|7821
7832 Avskrivningar på inventarier och verktyg|7832
7834 Avskrivningar på bilar och andra transportmedel|7834
7835 Avskrivningar på datorer|7835
8310 Ränteintäkter från omsättningstillgångar|8310
8314 Skattefria ränteintäkter|8314
8410 Räntekostnader för långfristiga skulder|8410
8420 Räntekostnader för kortfristiga skulder|8420
8423 Räntekostnader för skatter och avgifter|8423
8811 Avsättning till periodiseringsfond|8811
8819 Återföring från periodiseringsfond|8819
8999 Årets resultat|8999
"""

FORMS = ('corporation', 'foundation', 'trading', 'private')
DECLARATION = '<?xml version="1.0" encoding="iso-8859-1"?>'


def rows(table):
    for line in table.strip().splitlines():
        head, rest = line.split(' ', 1)
        name, extra = rest.split('|')
        yield int(head), name, extra


def codes(element, values):
    attrs = ' '.join('%s="%d"' % (form, value) for form, value in zip(FORMS, values))
    return '<%s %s/>' % (element, attrs)


def document(chart_type, lines):
    out = [DECLARATION, '<Accounting>', '<Accounts chartOfAccountsType="%s">' % chart_type]
    out += lines
    out += ['</Accounts>', '</Accounting>']
    return '\n'.join(out) + '\n'


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'resources', 'mall')
    base = list(rows(BASE))
    numbers = [n for n, _, _ in base]
    assert numbers == sorted(set(numbers)), 'base accounts must be unique and ascending'
    names = {n: name for n, name, _ in base}
    base_lines = []
    for number, name, kind in base:
        first, second = KINDS[kind]
        base_lines.append('  <Account><Id>%d</Id><Name>%s</Name>%s%s</Account>'
                          % (number, escape(name), codes('SRU', first), codes('SRU2', second)))
    chart_lines = ['  <Account><Id>%d</Id><Name>%s</Name></Account>' % (n, escape(names[n])) for n in numbers]

    def mapped(table):
        lines = []
        previous = 0
        for number, name, target in rows(table):
            assert number > previous, number
            assert int(target) in names, target
            previous = number
            lines.append('  <Account><Id>%d</Id><Name>%s</Name><BaseId>%s</BaseId></Account>'
                         % (number, escape(name), target))
        return lines

    files = {
        'baskontoplan.xml': document('EUBAS', base_lines),
        'kontoplan_eubas.xml': document('EUBAS', chart_lines),
        'kontoplan_bas95.xml': document('BAS95', mapped(BAS95)),
        'kontoplan_ne2007.xml': document('NE2007', mapped(NE2007)),
    }
    for name, text in files.items():
        text.encode('cp1252')  # the installed form
        with open(os.path.join(folder, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        print(name, text.count('<Account>'))


if __name__ == '__main__':
    main()
