-- The welfare settings sheet: the register's municipality code, and the right of its
-- administrator pages.

-- The register's code of a row (the municipalities' code goes to DBParams ONKSZERVEZET).
ALTER TABLE PTell_Kodtabla ADD Kod VARCHAR(50);

-- 13072: the settings sheet's pages "Speciális", "PTELL interfész" and "Támogatás archívum"
-- (service set-up, start and stop, restoring archived benefit kinds), which had none; in the
-- welfare and child-protection programs, granted to the administrators.
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 13072, 'Beállítások: rendszergazdai lapok', 14, 12288, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 13072);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 13072 AND T.TipusID IN (13, 14)
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);
