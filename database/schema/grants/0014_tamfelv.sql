-- The grant window: EllGetAddonsDate(grant, kind), the Field4 date of the grant's add-on value
-- of that kind (NULL when there is none; on SQLite a function of the connection), the list's
-- index, and the window's right "Támogatás" (12011) in the programs that open the window.
-- @postgres
CREATE FUNCTION EllGetAddonsDate(p_felvetel integer, p_kind integer) RETURNS timestamp LANGUAGE sql STABLE
    AS $$ SELECT A.Field4 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID
          WHERE A.FelvetelID = p_felvetel AND M.AddTorzsID = p_kind
          ORDER BY A.AddonsMovID LIMIT 1 $$;
-- @end

CREATE INDEX EllFelvetel_Modul_Megszunes ON EllFelvetel (ModulID, MegszunesDatuma);

INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible)
SELECT 12011, 'Támogatás', 14, 28672, 1
WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12011);

INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID)
SELECT 2, J.JogID, T.TipusID
FROM AdmJog J, AdmTipus T
WHERE J.JogID = 12011 AND (J.Modul & T.Modul) <> 0
  AND NOT EXISTS (SELECT 1 FROM AdmJogCsop C WHERE C.CsoportID = 2 AND C.JogID = J.JogID AND C.TipusID = T.TipusID);

-- hasUgyfelHHHIdoszakban(client, from, to): 1 when the client has a multiply disadvantaged
-- period (SzeUgyfelHHH with HH_v_HHH 1) overlapping from..to, an empty start or end being open;
-- else 0. Dates are compared by their day. On SQLite a function of the connection.
-- @postgres
CREATE FUNCTION hasUgyfelHHHIdoszakban(p_ugyfel integer, p_tol timestamp, p_ig timestamp) RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT CASE WHEN EXISTS (
                 SELECT 1 FROM SzeUgyfelHHH H
                 WHERE H.UgyfelID = p_ugyfel AND H.HH_v_HHH = 1
                   AND (H.ErvenyessegKezdete IS NULL OR CAST(H.ErvenyessegKezdete AS date) <= CAST(p_ig AS date))
                   AND (H.ErvenyessegVege IS NULL OR CAST(H.ErvenyessegVege AS date) >= CAST(p_tol AS date)))
                 THEN 1 ELSE 0 END $$;
-- @end
