-- Seed rows of the payments program. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed.

-- @rows penzugy_jogok
-- The rights of the main window's entries (the thousand of program type 15) and of the finance
-- settings sheet's organisation page (33), granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 33, 'Szervezet típusa', 1, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 33);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14001, 'Levonások', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14001);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14002, 'Pénzügyi tételek', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14002);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14003, 'Utalványdíjak', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14003);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14005, 'Ellátásokhoz kapcsolódó kifizetések', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14005);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14006, 'Tranzakciók', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14006);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14007, 'Előleg kifizetés', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14007);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14008, 'Készpénz kifizetés', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14008);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14009, 'Postai Elszámoló Központ / Electra utalás', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14009);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14010, 'OTP fiók utalás', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14010);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14011, 'OTP Terminál utalás', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14011);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14012, 'GIRO utalás', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14012);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14013, 'Raiffeisen Bank utalás', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14013);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 15
FROM AdmJog J
WHERE J.JogID IN (33, 14001, 14002, 14003, 14005, 14006, 14007, 14008, 14009, 14010, 14011, 14012, 14013)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 15);

-- Tools the old program left ungated (right 0): every logged-in user could pay or generate.
-- Numbers from the free part of the thousand 14000-14999.
-- 14014: "Volksbank ..." (the Volksbank payouts, single and summed)
-- 14015: "Raiffeisen Postai utalás" (the Raiffeisen postal payouts, single and summed)
-- 14016: "Csoportos megbízás jogcímei..." (editing the group-order legal titles)
-- 14017: "Összegek csoportos felvitele" (the monthly amount generation)
-- 14018: "Visszatérítésre kötelezett" (the repayment obligations)
-- 14019: "CompuTrend export..." (the monthly benefit turnover export)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14014, 'Volksbank utalás', 15, 16384, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14015, 'Raiffeisen Postai utalás', 15, 16384, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14016, 'Csoportos megbízás jogcímei', 15, 16384, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14017, 'Összegek csoportos felvitele', 15, 16384, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14018, 'Visszatérítésre kötelezett', 15, 16384, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (14019, 'CompuTrend export', 15, 16384, 1);

-- Those who could pay before keep their work: the groups holding 14009.
INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT H.CsoportID, J.JogID, 15
FROM AdmJogCsop H, AdmJog J
WHERE H.JogID = 14009 AND H.TipusID = 15 AND J.JogID IN (14014, 14015, 14016, 14017, 14018, 14019)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = H.CsoportID AND C.JogID = J.JogID AND C.TipusID = 15);

-- @rows penzugy_visszaerkezes_jogok
-- The returned-payment windows, hidden tools the old program left ungated; numbers from the free
-- part of the thousand 14000-14999, granted to the administrators.
-- 14030: "Visszaérkezés okai" (the reasons of returned payments)
-- 14031: "Visszaérkezés utáni intézkedések" (the measures after a returned payment)
-- 14032: "Visszaérkező összegek" (the returned amounts)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14030, 'Visszaérkezés okai', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14030);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14031, 'Visszaérkezés utáni intézkedések', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14031);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 14032, 'Visszaérkező összegek', 15, 16384, 1 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 14032);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 15
FROM AdmJog J
WHERE J.JogID IN (14030, 14031, 14032)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 15);
