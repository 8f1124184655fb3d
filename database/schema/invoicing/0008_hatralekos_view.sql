-- SzlaHatralekosView: one row per unsettled issued invoice (no cancellation or credit invoice,
-- neither cancelled nor credited, not settled, its items' net total above zero). Hatralek is the
-- gross total less the partial payments received; OsszesHatralek the sum of Hatralek over the
-- same customer's unsettled invoices, the customer being the buyer's key (client, legal person or
-- employee) or, without one, the printed name and address. Telefon is the client's, else that of
-- the legal person's primary site. VevoNev is the printed short name when there is one; VevoCim
-- the printed address in one line, its missing parts left out.

CREATE VIEW SzlaHatralekosView AS
SELECT H.SzamlaID, COALESCE(U.telefon, J.Telefon) AS Telefon, H.Szamlaszam, H.SzamlaSorszam, H.SzallitoID,
       H.SzallitoNev, H.VevoNev, H.VevoIrsz, H.VevoTelepules, H.VevoUtca, H.VevoHazszam, H.FizetesiMod,
       H.SzamlaKelte, H.FizetesiHatarido, H.TeljesitesIdeje, H.Megjegyzes, H.PenzNemRovidNev, H.Tipus,
       H.MegrendelesSzama, H.VevoCim,
       SUM(H.Hatralek) OVER (PARTITION BY H.UgyfelID, H.JogiszemelyID, H.DolgozoID, H.NevKulcs, H.IrszKulcs,
                                          H.TelepulesKulcs, H.UtcaKulcs, H.HazszamKulcs) AS OsszesHatralek,
       H.Hatralek
FROM (SELECT Sz.SzamlaID, Sz.Szamlaszam, Sz.SzamlaSorszam, Sz.SzallitoID, Sz.SzallitoNev, Sz.UgyfelID,
             Sz.JogiszemelyID, Sz.DolgozoID, COALESCE(Sz.VevoRovidNev, Sz.VevoNev) AS VevoNev, Sz.VevoIrsz,
             Sz.VevoTelepules, Sz.VevoUtca, Sz.VevoHazszam, Sz.FizetesiMod, Sz.SzamlaKelte, Sz.FizetesiHatarido,
             Sz.TeljesitesIdeje, Sz.Megjegyzes, Sz.PenzNemRovidNev, Sz.Tipus, Sz.MegrendelesSzama,
             TRIM(COALESCE(Sz.VevoIrsz || ' ', '') || COALESCE(Sz.VevoTelepules, '') || COALESCE(', ' || Sz.VevoUtca, '')
                  || COALESCE(' ' || Sz.VevoHazszam, '')) AS VevoCim,
             T.Brutto - COALESCE(R.Osszeg, 0) AS Hatralek,
             CASE WHEN Sz.UgyfelID IS NULL AND Sz.JogiszemelyID IS NULL AND Sz.DolgozoID IS NULL THEN Sz.VevoNev END
                 AS NevKulcs,
             CASE WHEN Sz.UgyfelID IS NULL AND Sz.JogiszemelyID IS NULL AND Sz.DolgozoID IS NULL THEN Sz.VevoIrsz END
                 AS IrszKulcs,
             CASE WHEN Sz.UgyfelID IS NULL AND Sz.JogiszemelyID IS NULL AND Sz.DolgozoID IS NULL
                  THEN Sz.VevoTelepules END AS TelepulesKulcs,
             CASE WHEN Sz.UgyfelID IS NULL AND Sz.JogiszemelyID IS NULL AND Sz.DolgozoID IS NULL THEN Sz.VevoUtca END
                 AS UtcaKulcs,
             CASE WHEN Sz.UgyfelID IS NULL AND Sz.JogiszemelyID IS NULL AND Sz.DolgozoID IS NULL
                  THEN Sz.VevoHazszam END AS HazszamKulcs
      FROM SzlaKimentSzamlaFej Sz
      INNER JOIN (SELECT SzamlaID, SUM(Netto) AS Netto, SUM(Brutto) AS Brutto
                  FROM SzlaKimentSzamlaTetel GROUP BY SzamlaID) T ON T.SzamlaID = Sz.SzamlaID
      LEFT JOIN (SELECT SzamlaID, SUM(Osszeg) AS Osszeg
                 FROM SzlaReszfizetes GROUP BY SzamlaID) R ON R.SzamlaID = Sz.SzamlaID
      WHERE Sz.StornoSzamla = 0 AND Sz.StornoKeszult = 0 AND Sz.JovairoSzamla = 0 AND Sz.JovairoKeszult = 0
        AND Sz.Fizetve = 0 AND T.Netto > 0) H
LEFT JOIN SzeUgyfel U ON U.UgyfelID = H.UgyfelID
LEFT JOIN (SELECT JogiSzemelyID, MIN(Telefon) AS Telefon
           FROM JSzTelephely WHERE Elsodleges = 1 GROUP BY JogiSzemelyID) J ON J.JogiSzemelyID = H.JogiszemelyID;
