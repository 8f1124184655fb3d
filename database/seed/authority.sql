-- Seed rows of the authority data exchange. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed.

-- @rows wsparams
INSERT INTO PTell_WSPARAMS (ID, ask) VALUES (1, 0);

-- @rows oep_jogcim_ellforma
-- The nursing allowances are reported under the fund's legal title 2080.
INSERT INTO OEP_JogcimEllForma (EllFormaID, JogcimKod) VALUES (2104, '2080');
INSERT INTO OEP_JogcimEllForma (EllFormaID, JogcimKod) VALUES (5009, '2080');

-- @rows oep_kodtabla
-- The fund's legal titles ship empty; administrators fill them in the code-table editor.
INSERT INTO KodTabla (KOD_TABLANEV, KOD_DISCRIPTION, KodMezo, NevMezo)
    VALUES ('OEP_Jogcim', 'OEP jogcímek', 'JogcimKOD', 'Jogcim');

-- @rows ksh_telepules_kod
-- The first settlements of the statistics office's list; administrators load the rest through
-- the import dialog.
INSERT INTO KSHTelepulesKod (Telepules, KSHKod) VALUES ('Aba', '17376');
INSERT INTO KSHTelepulesKod (Telepules, KSHKod) VALUES ('Abádszalók', '12441');
INSERT INTO KSHTelepulesKod (Telepules, KSHKod) VALUES ('Abaliget', '12548');

-- @rows gyermekvedelem_jogok
-- Rights of the child-protection program's data supplies, which hand children's personal data
-- out and had none: numbers from the free part of the thousand 12000-12999, granted to the
-- administrators.
-- 12093: "Jegyzői gyámügy statisztika 2016 (1210)" (the notary's guardianship statistics)
-- 12094: "A gámhatóság adatszolgáltatása" (the state-treasury supply: printed list and exports)
-- 12095: "PTR életkezdési támogatás excel" (the life-start support supply)
-- 12096: "Erzsébet utalványok" (the voucher recipients export)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12093, 'Jegyzői gyámügy statisztika', 13, 4096, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12094, 'Gyámhatósági adatszolgáltatás (kincstár)', 13, 4096, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12095, 'PTR életkezdési támogatás adatszolgáltatás', 13, 4096, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12096, 'Erzsébet utalványok', 13, 4096, 1);
-- The rights of the welfare windows the child-protection program opens too: the two
-- "Speciális" tools (13040, 13041), the transfer types (14004), the supplementary data (13001,
-- 13003), the grants by client (12013), the benefit listing (12016) and the group operations
-- (12021).
UPDATE AdmJog SET Modul = Modul | 4096 WHERE JogID IN (13040, 13041, 14004, 13001, 13003, 12013, 12016, 12021);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, 13
FROM AdmJog J
WHERE J.JogID IN (12093, 12094, 12095, 12096, 13040, 13041, 14004, 13001, 13003, 12013, 12016, 12021)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = 13);
