-- The payment items register and the monthly generation: EllKifizetesView lists the items with
-- their grant, client, currency and representative; EllPenzugyView is the updatable view over an
-- item's amount and its individual-amount mark (on SQLite through an INSTEAD OF trigger); the
-- rights of the generation (12014), the list (12017) and the group amount change (12019).

CREATE VIEW EllKifizetesView AS
SELECT P.PugyID, P.FelvetelID, F.ModulID, F.EllFormaID, F.JogcimID, U.UgyfelNev, U.szulido AS SzulIdo,
       U.anyjaneve AS AnyjaNeve, P.UtalasOsszeg, N.RovidNev,
       COALESCE(KU.UgyfelNev, KJ.Nev) AS Kepviselo, P.Fizetve, P.EsedekesDatum
FROM PugyPenzugy P
JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID
JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID
LEFT JOIN Penznem N ON N.PenzNemID = P.UtalasPenznemID
LEFT JOIN SzeUgyfel KU ON KU.UgyfelID = F.KepviseloID
LEFT JOIN JogiSzemely KJ ON KJ.JogiSzemelyID = F.JogiKepviseloID;

CREATE VIEW EllPenzugyView AS
SELECT P.PugyID, P.FelvetelID, P.EsedekesDatum, P.Fizetve, P.UtalasOsszeg, P.EgyediOsszeg
FROM PugyPenzugy P;

-- @sqlite
CREATE TRIGGER EllPenzugyView_upd INSTEAD OF UPDATE ON EllPenzugyView FOR EACH ROW
BEGIN
    UPDATE PugyPenzugy SET UtalasOsszeg = NEW.UtalasOsszeg, EgyediOsszeg = NEW.EgyediOsszeg
    WHERE PugyID = OLD.PugyID;
END;
-- @end

-- @rows generalas_jogok
