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
