-- Rights of the welfare registers' windows, in the programs that carry them (child protection,
-- welfare, payments), granted to the administrators: "Település" (11), "Közterület" and
-- "Közterület csoport" (12), "Ügyfél" (22).
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (11, 'Település', 14, 28672, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12, 'Közterület', 14, 28672, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (22, 'Ügyfél', 14, 28672, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (11, 12, 22) AND (J.Modul & T.Modul) <> 0;
