-- Rights of two tools the welfare and child-protection programs left hidden and ungated,
-- numbers from the free part of the thousand 12000-12999, granted to the administrators.
-- 12091: "Részletes keresés..." (the search-field definitions, TfrmSearchFieldsBrowse)
-- 12092: "Ellátás besorolás" (the benefit-kind classification, TfrmKonvert)
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12091, 'Részletes keresés (keresési mezők)', 13, 12288, 1);
INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (12092, 'Ellátás besorolás', 13, 12288, 1);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID IN (12091, 12092) AND (J.Modul & T.Modul) <> 0;
