-- The registry's views, its functions inside SQL text (PostgreSQL; on SQLite C++ functions of
-- every connection) and the change-log triggers: a case, document or recipient written with its
-- ...Logolas flag 1 is logged as written (kind 2), documents and recipients also when inserted
-- (kind 1), all three when deleted (kind 3, the row as it was), each with the connection's user
-- (GetCurrentUserID()) and only while the connection logs (kv_logging()). A new case is logged by
-- the routine InsertIKtfoszam.

-- @postgres
CREATE OR REPLACE FUNCTION EncodeDate(p_y integer, p_m integer, p_d integer) RETURNS date
    LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_y IS NULL OR p_m IS NULL OR p_d IS NULL OR p_y < 1 OR p_y > 9999 OR p_m < 1 OR p_m > 12 OR p_d < 1
       OR p_d > CAST(extract(day FROM make_date(p_y, p_m, 1) + interval '1 month' - interval '1 day') AS integer) THEN
        RETURN NULL;
    END IF;
    RETURN make_date(p_y, p_m, p_d);
END;
$$;

CREATE OR REPLACE FUNCTION DateTrim(p_value timestamp) RETURNS date
    LANGUAGE sql IMMUTABLE AS $$ SELECT CAST($1 AS date) $$;

CREATE OR REPLACE FUNCTION DateTimeTrim(p_value timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('minute', $1) $$;

CREATE OR REPLACE FUNCTION LongYearMonthDay2(p_value timestamp) RETURNS varchar
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CAST(CAST(extract(year FROM $1) AS integer) AS varchar) || '. '
        || (ARRAY['január', 'február', 'március', 'április', 'május', 'június', 'július', 'augusztus',
                  'szeptember', 'október', 'november', 'december'])[CAST(extract(month FROM $1) AS integer)]
        || ' ' || CAST(CAST(extract(day FROM $1) AS integer) AS varchar) || '.'
$$;

-- Every occurrence of a macro, letters compared without regard to case, by a value taken as it is.
CREATE OR REPLACE FUNCTION kv_macro(p_text text, p_macro text, p_value text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace($1, $2, replace(coalesce($3, ''), '\', '\\'), 'gi') $$;

CREATE OR REPLACE FUNCTION IktisOnkormanyzat(p_ev integer) RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT CASE WHEN E.Onkormanyzati <> 0 THEN 1 ELSE 0 END FROM IktEvek E WHERE E.IKtEv = p_ev);
END;
$$;

-- The deadline day: working days when the processing time counts them, else calendar days; NULL
-- for an individual deadline.
CREATE OR REPLACE FUNCTION Ikthatarido(p_id integer, p_start timestamp) RETURNS date
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
BEGIN
    IF p_id IS NULL OR p_start IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT E.NapokSzama, E.Munkanapokszama, E.Egyedi INTO r FROM IktElintezesiIdo E WHERE E.ID = p_id;
    IF NOT FOUND OR coalesce(r.Egyedi, 0) <> 0 THEN
        RETURN NULL;
    END IF;
    IF coalesce(r.Munkanapokszama, 0) > 0 THEN
        RETURN CAST(addMunkanap(CAST(CAST(p_start AS date) AS timestamp), r.Munkanapokszama) AS date);
    END IF;
    RETURN CAST(p_start AS date) + coalesce(r.NapokSzama, 0);
END;
$$;

-- Days left: the deadline (or the one counted from arrival) minus the processing date.
CREATE OR REPLACE FUNCTION GetIrFoszamhatralevonap(p_id integer, p_arrival timestamp, p_deadline timestamp,
                                                   p_processing timestamp) RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    d date;
BEGIN
    d := coalesce(CAST(p_deadline AS date), Ikthatarido(p_id, p_arrival));
    IF d IS NULL OR p_processing IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN d - CAST(p_processing AS date);
END;
$$;

-- "17/2026.PH.": the main (or collective) number, the year and the book's code.
CREATE OR REPLACE FUNCTION iktatoFoszam_osszerak(p_id integer) RETURNS varchar
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT left(CAST(coalesce(F.IFFoszam, F.IFFoGyujto) AS varchar) || '/' || CAST(F.IFEv AS varchar) || '.'
                        || CASE WHEN coalesce(K.IKKod, '') <> '' THEN K.IKKod || '.' ELSE '' END, 20)
            FROM IktFoszam F LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID
            WHERE F.IktFoszamID = p_id);
END;
$$;

-- The registration number of a document: the year's mask filled, at most 40 characters.
CREATE OR REPLACE FUNCTION IKTiktatoszam_osszerak(p_id integer) RETURNS varchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
    mask text;
    rank text;
    egyedi text;
BEGIN
    SELECT A.IAAlszam, coalesce(F.IFFoszam, F.IFFoGyujto) AS szam, F.IFEv, coalesce(K.IKKod, '') AS kod,
           K.IktatoKonyvID, E.Iktatoszammaszk, E.Alszamkezdosorszama, E.IKtElsoalszamletakar, E.egyedi_azonosito,
           (SELECT count(*) FROM IktIktatoKonyv K2 WHERE K2.IKEv = K.IKEv AND K2.IktatoKonyvID <= K.IktatoKonyvID)
               AS sorszam
      INTO r
      FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID
      LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID
      LEFT JOIN IktEvek E ON E.IKtEv = F.IFEv
     WHERE A.IktAlszamID = p_id;
    IF NOT FOUND OR r.szam IS NULL THEN
        RETURN NULL;
    END IF;
    mask := coalesce(NULLIF(r.Iktatoszammaszk, ''), '<Foszam>-<alszam>/<ev>');
    IF coalesce(r.IKtElsoalszamletakar, 0) <> 0 AND r.IAAlszam = 1 THEN
        mask := regexp_replace(mask, '.?<alszam>', '', 'gi');
    END IF;
    rank := CASE WHEN r.IktatoKonyvID IS NULL THEN '' ELSE CAST(r.sorszam AS varchar) END;
    egyedi := kv_macro(kv_macro(coalesce(r.egyedi_azonosito, ''), '<iktatokonyvsorszam>', rank),
                       '<Rovid_megnevezes>', r.kod);
    mask := kv_macro(mask, '<egyediazonosito>', egyedi);
    mask := kv_macro(mask, '<iktatohely>', r.kod);
    mask := kv_macro(mask, '<iktatokonyvsorszam>', rank);
    mask := kv_macro(mask, '<Foszam>', CAST(r.szam AS varchar));
    mask := kv_macro(mask, '<alszam>', CAST(r.IAAlszam - 1 + coalesce(r.Alszamkezdosorszama, 1) AS varchar));
    mask := kv_macro(mask, '<ev>', CAST(r.IFEv AS varchar));
    RETURN left(mask, 40);
END;
$$;

-- The year's archive item mask filled; NULL without a mask or when a part it names is missing.
CREATE OR REPLACE FUNCTION IKtIrattaritetelszamGeneralas(p_ev integer, p_id integer, p_agazat integer,
                                                         p_selejt integer, p_lt integer) RETURNS varchar
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    code text;
    v text;
BEGIN
    SELECT E.Irattaritetelszammaszk INTO code FROM IktEvek E WHERE E.IKtEv = p_ev;
    IF code IS NULL OR btrim(code) = '' THEN
        RETURN NULL;
    END IF;
    IF position('<focsoport>' IN lower(code)) > 0 THEN
        SELECT btrim(C.ACBetu) INTO v FROM IktAgazatok A JOIN IktAgazatCsoport C ON C.AgazatCsoportID = A.AgazatCsoportID
         WHERE A.IktAgazatID = p_agazat;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Focsoport>', v);
    END IF;
    IF position('<csoport>' IN lower(code)) > 0 THEN
        SELECT btrim(A.AGAgazat) INTO v FROM IktAgazatok A WHERE A.IktAgazatID = p_agazat;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Csoport>', v);
    END IF;
    IF position('<ugykorszam>' IN lower(code)) > 0 THEN
        SELECT btrim(J.Ugykorszam) INTO v FROM IktIrattariJel J WHERE J.ID = p_id;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Ugykorszam>', v);
    END IF;
    IF position('<selejtkod>' IN lower(code)) > 0 THEN
        SELECT btrim(S.kod) INTO v FROM IKTkselejtido S WHERE S.ID = p_selejt;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Selejtkod>', v);
    END IF;
    IF position('<selejtev>' IN lower(code)) > 0 THEN
        SELECT CAST(S.ev AS varchar) INTO v FROM IKTkselejtido S WHERE S.ID = p_selejt;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Selejtev>', v);
    END IF;
    IF position('<leveltarkod>' IN lower(code)) > 0 THEN
        SELECT btrim(L.kod) INTO v FROM IKTkLevido L WHERE L.ID = p_lt;
        IF coalesce(v, '') = '' THEN
            RETURN NULL;
        END IF;
        code := kv_macro(code, '<Leveltarkod>', v);
    END IF;
    RETURN code;
END;
$$;
-- @end

-- Clients as the registry reads them: the name, the birth date and the primary address
-- (Elsodleges; the lowest CimID when several are marked).
CREATE VIEW SzeUgyfelView AS
SELECT U.UgyfelID, U.UgyfelNev AS Nev, U.vez_nev, U.uto_nev, U.szulido, U.anyjaneve, U.tajszam, U.aktiv
FROM SzeUgyfel U;

CREATE VIEW SzeUgyfelCimView AS
SELECT U.UgyfelID, U.UgyfelNev AS Nev, C.CimID, T.IrSzam, T.TelepulesNev AS Telepules,
       coalesce(S.UtcaNev, S.KozteruletNev) AS Utca, C.Hazszam
FROM SzeUgyfel U
JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1
    AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)
JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID;

-- A legal person with its seat (the lowest-keyed site marked as seat).
CREATE VIEW JogiSzemelyCimView AS
SELECT J.JogiSzemelyID, J.Nev, J.Adoszam, T.IrSzam, T.TelepulesNev AS Telepules,
       coalesce(S.UtcaNev, S.KozteruletNev) AS Utca, H.Hazszam
FROM JogiSzemely J
LEFT JOIN JSzTelephely H ON H.JogiSzemelyID = J.JogiSzemelyID AND H.Elsodleges = 1
    AND H.TelephelyID = (SELECT min(H2.TelephelyID) FROM JSzTelephely H2
                         WHERE H2.JogiSzemelyID = J.JogiSzemelyID AND H2.Elsodleges = 1)
LEFT JOIN CimTelepules T ON T.TelepulesID = H.TelepulesID
LEFT JOIN CimUtca S ON S.UtcaID = H.UtcaID;

-- The parties of the registry by their common id (KozosID: a client's UgyfelID, a legal
-- person's id negated). NevTeljesCim: the name and the
-- settlement, street and house number separated by blanks; NevSzulido: the name and
-- "(yyyy.mm.dd)" of the birth date when there is one.
-- @sqlite
CREATE VIEW IktCimView AS
SELECT U.UgyfelID AS KozosID, U.UgyfelID AS SzeUgyfelID, CAST(NULL AS INTEGER) AS JogiSzemelyID,
       U.UgyfelNev AS Nev, U.szulido,
       CASE WHEN U.szulido IS NULL THEN U.UgyfelNev ELSE U.UgyfelNev || ' (' || strftime('%Y.%m.%d', U.szulido) || ')' END
           AS NevSzulido,
       A.IrSzam, A.Telepules, A.Utca, A.Hazszam,
       trim(U.UgyfelNev || ' ' || trim(coalesce(A.Telepules, '') || coalesce(' ' || A.Utca, '') || coalesce(' ' || A.Hazszam, '')))
           AS NevTeljesCim
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCimView A ON A.UgyfelID = U.UgyfelID
UNION ALL
SELECT -J.JogiSzemelyID, CAST(NULL AS INTEGER), J.JogiSzemelyID, J.Nev, NULL, J.Nev,
       J.IrSzam, J.Telepules, J.Utca, J.Hazszam,
       trim(J.Nev || ' ' || trim(coalesce(J.Telepules, '') || coalesce(' ' || J.Utca, '') || coalesce(' ' || J.Hazszam, '')))
FROM JogiSzemelyCimView J;
-- @end
-- @postgres
CREATE VIEW IktCimView AS
SELECT U.UgyfelID AS KozosID, U.UgyfelID AS SzeUgyfelID, CAST(NULL AS INTEGER) AS JogiSzemelyID,
       U.UgyfelNev AS Nev, U.szulido,
       CASE WHEN U.szulido IS NULL THEN U.UgyfelNev ELSE U.UgyfelNev || ' (' || to_char(U.szulido, 'YYYY.MM.DD') || ')' END
           AS NevSzulido,
       A.IrSzam, A.Telepules, A.Utca, A.Hazszam,
       trim(U.UgyfelNev || ' ' || trim(coalesce(A.Telepules, '') || coalesce(' ' || A.Utca, '') || coalesce(' ' || A.Hazszam, '')))
           AS NevTeljesCim
FROM SzeUgyfel U
LEFT JOIN SzeUgyfelCimView A ON A.UgyfelID = U.UgyfelID
UNION ALL
SELECT -J.JogiSzemelyID, CAST(NULL AS INTEGER), J.JogiSzemelyID, J.Nev, NULL, J.Nev,
       J.IrSzam, J.Telepules, J.Utca, J.Hazszam,
       trim(J.Nev || ' ' || trim(coalesce(J.Telepules, '') || coalesce(' ' || J.Utca, '') || coalesce(' ' || J.Hazszam, '')))
FROM JogiSzemelyCimView J;
-- @end

-- A case with its number text (iktatoFoszam_osszerak), state, book and party.
CREATE VIEW IktFoszamView AS
SELECT F.*, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, K.IKKod, K.IKNev,
       S.Megnevezes AS foszamallapotneve, C.Nev, C.NevSzulido, C.NevTeljesCim
FROM IktFoszam F
JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID
LEFT JOIN IKTFoszamallapot S ON S.IktAllapotID = F.IktAllapotID
LEFT JOIN IktCimView C ON C.KozosID = F.kozosID;

-- A document with its registration number (IKTiktatoszam_osszerak), its case's number text and
-- subject, and its state.
CREATE VIEW IktAlszamView AS
SELECT A.*, IKTiktatoszam_osszerak(A.IktAlszamID) AS iktatoszam, iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam,
       F.IFFoszam, F.IFFoGyujto, F.IFEv, F.IFIktatoKonyvID, F.IFTargy, S.Megnevezes AS Alszamallapotneve,
       S.Color AS color
FROM IktAlszam A
JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID
LEFT JOIN IktAlszamallapot S ON S.IktAlszamAllapotID = A.IktAlszamAllapotID;

-- Change logs as the log viewer reads them: the logged row, the kind's name (muvelet) and the
-- user's name (Felhasznalo).
CREATE VIEW IKTFoszamlogView AS
SELECT N.*, CASE WHEN N.IFFoGyujto IS NOT NULL THEN 'G' ELSE 'F' END AS Tipe, M.Megnevezes AS muvelet,
       U.TeljesNev AS Felhasznalo, D.DolgozoNev AS Dolgozoneve, E.SzervNev AS Szervezet, B.SavMegnev AS Savmegnevezes,
       C.Nev
FROM IktFoszamNaplo N
JOIN IktLogmuvelet M ON M.ID = N.MuveletID
LEFT JOIN AdmUser U ON U.UserID = N.MuveletvegzoID
LEFT JOIN Dolgozo D ON D.DolgozoID = N.IFEloado
LEFT JOIN IktSzervEgyseg E ON E.SzervID = N.IFSzervEgysegID
LEFT JOIN IktSavok B ON B.SavID = N.IFSavID
LEFT JOIN IktCimView C ON C.KozosID = N.kozosID;

CREATE VIEW IktAlszamLogview AS
SELECT N.*, M.Megnevezes AS muvelet, U.TeljesNev AS Felhasznalo, F.IFFoszam AS Foszam, F.IFFoGyujto AS Gyujto
FROM IktAlszamNaplo N
JOIN IktLogmuvelet M ON M.ID = N.MuveletID
LEFT JOIN AdmUser U ON U.UserID = N.MuveletvegzoID
LEFT JOIN IktFoszam F ON F.IktFoszamID = N.IktFoszamID;

-- titulus: the kind of the recipient; Nev: its name.
CREATE VIEW IktKapjaklogview AS
SELECT N.*, M.Megnevezes AS muvelet, U.TeljesNev AS Felhasznalo, coalesce(F.IFFoszam, F.IFFoGyujto) AS Foszam,
       A.IAAlszam AS Alszam,
       CASE WHEN N.IKPUgyfelID IS NOT NULL THEN 'Ügyfél' WHEN N.IKPJogiSzemelyID IS NOT NULL THEN 'Jogi személy'
            WHEN N.IktPeloadoID IS NOT NULL THEN 'Előadó' WHEN N.IKPSzervezetiID IS NOT NULL THEN 'Szervezeti egység'
       END AS titulus,
       coalesce(SU.UgyfelNev, D.DolgozoNev, E.SzervNev) AS Nev, S.Megnevezes AS Allapot
FROM IktKapjakNaplo N
JOIN IktLogmuvelet M ON M.ID = N.MuveletID
LEFT JOIN AdmUser U ON U.UserID = N.MuveletvegzoID
LEFT JOIN IktAlszam A ON A.IktAlszamID = N.IktAlszamID
LEFT JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID
LEFT JOIN SzeUgyfel SU ON SU.UgyfelID = N.IKPUgyfelID
LEFT JOIN Dolgozo D ON D.DolgozoID = N.IktPeloadoID
LEFT JOIN IktSzervEgyseg E ON E.SzervID = N.IKPSzervezetiID
LEFT JOIN IktAllapot S ON S.ID = N.IKPAllapotID;

-- Live cases (active, neither disposed of, transferred nor deleted) by the year of their
-- disposal date (selejtev) and of their transfer deadline (Leveltarozaseve).
-- @sqlite
CREATE VIEW IktFoszamselejtview AS
SELECT F.IktFoszamID, CAST(strftime('%Y', F.IFSelejtezesdatuma) AS INTEGER) AS selejtev,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID
FROM IktFoszam F
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFSelejtezesdatuma IS NOT NULL;

CREATE VIEW IktFoszamLeveltarview AS
SELECT F.IktFoszamID, CAST(strftime('%Y', F.IFLevertardatuma) AS INTEGER) AS Leveltarozaseve,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID
FROM IktFoszam F
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFLevertardatuma IS NOT NULL;
-- @end
-- @postgres
CREATE VIEW IktFoszamselejtview AS
SELECT F.IktFoszamID, CAST(extract(year FROM F.IFSelejtezesdatuma) AS INTEGER) AS selejtev,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID
FROM IktFoszam F
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFSelejtezesdatuma IS NOT NULL;

CREATE VIEW IktFoszamLeveltarview AS
SELECT F.IktFoszamID, CAST(extract(year FROM F.IFLevertardatuma) AS INTEGER) AS Leveltarozaseve,
       iktatoFoszam_osszerak(F.IktFoszamID) AS ugyiratszam, F.IFEv, F.IFFoszam, F.IFFoGyujto, F.IFTargy,
       F.IFIktatoKonyvID, F.IFIrattariJel, F.IFIrattariJelKod AS IrattariKod, F.IFEloiratID, F.IFUtoiratID,
       F.IFSelejtezesdatuma, F.IFLevertardatuma, F.IktAllapotID
FROM IktFoszam F
WHERE F.Aktiv = 1 AND coalesce(F.IktAllapotID, 0) NOT IN (8, 9, 10) AND F.IFLevertardatuma IS NOT NULL;
-- @end

-- @sqlite
CREATE TRIGGER IktFoszam_naplo_upd AFTER UPDATE ON IktFoszam FOR EACH ROW WHEN NEW.IFLogolas = 1 AND kv_logging() = 1
BEGIN
    INSERT INTO IktFoszamNaplo (IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID,
        IFSzervEgysegID, IFTargy, IFUgyTipus, IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye,
        kozosID, IFUgyfelID, IFJogiSzemelyID, IFEloado, IFEljarastInditotta, IFEljarasJellege, IFEloirat,
        IFEloiratID, IFUtoirat, IFUtoiratID, IFEgyebEloirat, IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe,
        IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma, IFLogolas, IktAllapotID, IktKolcsonzesitetelID,
        Aktiv, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (NEW.IktFoszamID, NEW.IFFoszam, NEW.IFEv, NEW.IFFoGyujto, NEW.IFIktatoKonyvID, NEW.IFSavID,
        NEW.IFSzervEgysegID, NEW.IFTargy, NEW.IFUgyTipus, NEW.IFAgazatID, NEW.IFIrattariJel, NEW.IFIrattariJelKod,
        NEW.IFUgyiratHelye, NEW.kozosID, NEW.IFUgyfelID, NEW.IFJogiSzemelyID, NEW.IFEloado,
        NEW.IFEljarastInditotta, NEW.IFEljarasJellege, NEW.IFEloirat, NEW.IFEloiratID, NEW.IFUtoirat,
        NEW.IFUtoiratID, NEW.IFEgyebEloirat, NEW.IFMegjegyzes, NEW.IFGyujtoElintIdo, NEW.IFhataridobe,
        NEW.IFirataridatum, NEW.IFSelejtezesdatuma, NEW.IFLevertardatuma, NEW.IFLogolas, NEW.IktAllapotID,
        NEW.IktKolcsonzesitetelID, NEW.Aktiv, NEW.RogzitoID, NEW.RogzitesDatuma, 2, GetCurrentUserID());
END;
CREATE TRIGGER IktFoszam_naplo_del AFTER DELETE ON IktFoszam FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktFoszamNaplo (IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID,
        IFSzervEgysegID, IFTargy, IFUgyTipus, IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye,
        kozosID, IFUgyfelID, IFJogiSzemelyID, IFEloado, IFEljarastInditotta, IFEljarasJellege, IFEloirat,
        IFEloiratID, IFUtoirat, IFUtoiratID, IFEgyebEloirat, IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe,
        IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma, IFLogolas, IktAllapotID, IktKolcsonzesitetelID,
        Aktiv, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (OLD.IktFoszamID, OLD.IFFoszam, OLD.IFEv, OLD.IFFoGyujto, OLD.IFIktatoKonyvID, OLD.IFSavID,
        OLD.IFSzervEgysegID, OLD.IFTargy, OLD.IFUgyTipus, OLD.IFAgazatID, OLD.IFIrattariJel, OLD.IFIrattariJelKod,
        OLD.IFUgyiratHelye, OLD.kozosID, OLD.IFUgyfelID, OLD.IFJogiSzemelyID, OLD.IFEloado,
        OLD.IFEljarastInditotta, OLD.IFEljarasJellege, OLD.IFEloirat, OLD.IFEloiratID, OLD.IFUtoirat,
        OLD.IFUtoiratID, OLD.IFEgyebEloirat, OLD.IFMegjegyzes, OLD.IFGyujtoElintIdo, OLD.IFhataridobe,
        OLD.IFirataridatum, OLD.IFSelejtezesdatuma, OLD.IFLevertardatuma, OLD.IFLogolas, OLD.IktAllapotID,
        OLD.IktKolcsonzesitetelID, OLD.Aktiv, OLD.RogzitoID, OLD.RogzitesDatuma, 3, GetCurrentUserID());
END;
-- @end
-- @postgres
CREATE FUNCTION iktfoszam_naplo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF kv_logging() = 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        INSERT INTO IktFoszamNaplo (IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID,
            IFSzervEgysegID, IFTargy, IFUgyTipus, IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye,
            kozosID, IFUgyfelID, IFJogiSzemelyID, IFEloado, IFEljarastInditotta, IFEljarasJellege, IFEloirat,
            IFEloiratID, IFUtoirat, IFUtoiratID, IFEgyebEloirat, IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe,
            IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma, IFLogolas, IktAllapotID, IktKolcsonzesitetelID,
            Aktiv, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (OLD.IktFoszamID, OLD.IFFoszam, OLD.IFEv, OLD.IFFoGyujto, OLD.IFIktatoKonyvID, OLD.IFSavID,
            OLD.IFSzervEgysegID, OLD.IFTargy, OLD.IFUgyTipus, OLD.IFAgazatID, OLD.IFIrattariJel,
            OLD.IFIrattariJelKod, OLD.IFUgyiratHelye, OLD.kozosID, OLD.IFUgyfelID, OLD.IFJogiSzemelyID,
            OLD.IFEloado, OLD.IFEljarastInditotta, OLD.IFEljarasJellege, OLD.IFEloirat, OLD.IFEloiratID,
            OLD.IFUtoirat, OLD.IFUtoiratID, OLD.IFEgyebEloirat, OLD.IFMegjegyzes, OLD.IFGyujtoElintIdo,
            OLD.IFhataridobe, OLD.IFirataridatum, OLD.IFSelejtezesdatuma, OLD.IFLevertardatuma, OLD.IFLogolas,
            OLD.IktAllapotID, OLD.IktKolcsonzesitetelID, OLD.Aktiv, OLD.RogzitoID, OLD.RogzitesDatuma, 3,
            GetCurrentUserID());
    ELSE
        INSERT INTO IktFoszamNaplo (IktFoszamID, IFFoszam, IFEv, IFFoGyujto, IFIktatoKonyvID, IFSavID,
            IFSzervEgysegID, IFTargy, IFUgyTipus, IFAgazatID, IFIrattariJel, IFIrattariJelKod, IFUgyiratHelye,
            kozosID, IFUgyfelID, IFJogiSzemelyID, IFEloado, IFEljarastInditotta, IFEljarasJellege, IFEloirat,
            IFEloiratID, IFUtoirat, IFUtoiratID, IFEgyebEloirat, IFMegjegyzes, IFGyujtoElintIdo, IFhataridobe,
            IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma, IFLogolas, IktAllapotID, IktKolcsonzesitetelID,
            Aktiv, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (NEW.IktFoszamID, NEW.IFFoszam, NEW.IFEv, NEW.IFFoGyujto, NEW.IFIktatoKonyvID, NEW.IFSavID,
            NEW.IFSzervEgysegID, NEW.IFTargy, NEW.IFUgyTipus, NEW.IFAgazatID, NEW.IFIrattariJel,
            NEW.IFIrattariJelKod, NEW.IFUgyiratHelye, NEW.kozosID, NEW.IFUgyfelID, NEW.IFJogiSzemelyID,
            NEW.IFEloado, NEW.IFEljarastInditotta, NEW.IFEljarasJellege, NEW.IFEloirat, NEW.IFEloiratID,
            NEW.IFUtoirat, NEW.IFUtoiratID, NEW.IFEgyebEloirat, NEW.IFMegjegyzes, NEW.IFGyujtoElintIdo,
            NEW.IFhataridobe, NEW.IFirataridatum, NEW.IFSelejtezesdatuma, NEW.IFLevertardatuma, NEW.IFLogolas,
            NEW.IktAllapotID, NEW.IktKolcsonzesitetelID, NEW.Aktiv, NEW.RogzitoID, NEW.RogzitesDatuma, CASE WHEN
            TG_OP = 'INSERT' THEN 1 ELSE 2 END, GetCurrentUserID());
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER IktFoszam_naplo_upd AFTER UPDATE ON IktFoszam FOR EACH ROW WHEN (NEW.IFLogolas = 1) EXECUTE
    FUNCTION iktfoszam_naplo();
CREATE TRIGGER IktFoszam_naplo_del AFTER DELETE ON IktFoszam FOR EACH ROW EXECUTE FUNCTION iktfoszam_naplo();
-- @end

-- @sqlite
CREATE TRIGGER IktAlszam_naplo_ins AFTER INSERT ON IktAlszam FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAUgyiratDatuma,
        IABeerkezesideje, IAElintIdo, ElintezesHatarido, IAHatarido, IAHataridoOka, IAUgyiratJellege, IABekuldo,
        IACimzett, IAKikuldo, IAbeUgyFelID, IAbeJogiSzemelyID, IAcimUgyfelID, IAcimJogiSzemelyID,
        IAHivatkozasiSzam, IAMellekletek, IAMegjegyzes, IAElintezve, IAHatarozatTipusa, IAHatHozoSzerv,
        IAHatFormaja, IAHatTartalma, IARegTevekenyseg, IAGyujtoEloado, IAGyujtoEljarasJellege,
        IAGyujtoUgyiratHelye, IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, IAfelfuggesztesidotol,
        IAfelfuggesztesidoig, IAfelfuggesztesoka, IAhataridobe, IAirataridatum, IASelejtezesdatuma, IALogolas,
        IktAlszamAllapotID, IktKolcsonzesitetelID, kozosId, Aktiv, RogzitoID, RogzitesDatuma, MuveletID,
        MuveletvegzoID)
    VALUES (NEW.IktAlszamID, NEW.IktFoszamID, NEW.IAAlszam, NEW.IATargy, NEW.IranyID, NEW.IAUgyiratDatuma,
        NEW.IABeerkezesideje, NEW.IAElintIdo, NEW.ElintezesHatarido, NEW.IAHatarido, NEW.IAHataridoOka,
        NEW.IAUgyiratJellege, NEW.IABekuldo, NEW.IACimzett, NEW.IAKikuldo, NEW.IAbeUgyFelID,
        NEW.IAbeJogiSzemelyID, NEW.IAcimUgyfelID, NEW.IAcimJogiSzemelyID, NEW.IAHivatkozasiSzam,
        NEW.IAMellekletek, NEW.IAMegjegyzes, NEW.IAElintezve, NEW.IAHatarozatTipusa, NEW.IAHatHozoSzerv,
        NEW.IAHatFormaja, NEW.IAHatTartalma, NEW.IARegTevekenyseg, NEW.IAGyujtoEloado, NEW.IAGyujtoEljarasJellege,
        NEW.IAGyujtoUgyiratHelye, NEW.IAGyujtoUgyfelID, NEW.IAGyujtoJogiSzemelyID, NEW.IAfelfuggesztesidotol,
        NEW.IAfelfuggesztesidoig, NEW.IAfelfuggesztesoka, NEW.IAhataridobe, NEW.IAirataridatum,
        NEW.IASelejtezesdatuma, NEW.IALogolas, NEW.IktAlszamAllapotID, NEW.IktKolcsonzesitetelID, NEW.kozosId,
        NEW.Aktiv, NEW.RogzitoID, NEW.RogzitesDatuma, 1, GetCurrentUserID());
END;
CREATE TRIGGER IktAlszam_naplo_upd AFTER UPDATE ON IktAlszam FOR EACH ROW WHEN NEW.IALogolas = 1 AND kv_logging() = 1
BEGIN
    INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAUgyiratDatuma,
        IABeerkezesideje, IAElintIdo, ElintezesHatarido, IAHatarido, IAHataridoOka, IAUgyiratJellege, IABekuldo,
        IACimzett, IAKikuldo, IAbeUgyFelID, IAbeJogiSzemelyID, IAcimUgyfelID, IAcimJogiSzemelyID,
        IAHivatkozasiSzam, IAMellekletek, IAMegjegyzes, IAElintezve, IAHatarozatTipusa, IAHatHozoSzerv,
        IAHatFormaja, IAHatTartalma, IARegTevekenyseg, IAGyujtoEloado, IAGyujtoEljarasJellege,
        IAGyujtoUgyiratHelye, IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, IAfelfuggesztesidotol,
        IAfelfuggesztesidoig, IAfelfuggesztesoka, IAhataridobe, IAirataridatum, IASelejtezesdatuma, IALogolas,
        IktAlszamAllapotID, IktKolcsonzesitetelID, kozosId, Aktiv, RogzitoID, RogzitesDatuma, MuveletID,
        MuveletvegzoID)
    VALUES (NEW.IktAlszamID, NEW.IktFoszamID, NEW.IAAlszam, NEW.IATargy, NEW.IranyID, NEW.IAUgyiratDatuma,
        NEW.IABeerkezesideje, NEW.IAElintIdo, NEW.ElintezesHatarido, NEW.IAHatarido, NEW.IAHataridoOka,
        NEW.IAUgyiratJellege, NEW.IABekuldo, NEW.IACimzett, NEW.IAKikuldo, NEW.IAbeUgyFelID,
        NEW.IAbeJogiSzemelyID, NEW.IAcimUgyfelID, NEW.IAcimJogiSzemelyID, NEW.IAHivatkozasiSzam,
        NEW.IAMellekletek, NEW.IAMegjegyzes, NEW.IAElintezve, NEW.IAHatarozatTipusa, NEW.IAHatHozoSzerv,
        NEW.IAHatFormaja, NEW.IAHatTartalma, NEW.IARegTevekenyseg, NEW.IAGyujtoEloado, NEW.IAGyujtoEljarasJellege,
        NEW.IAGyujtoUgyiratHelye, NEW.IAGyujtoUgyfelID, NEW.IAGyujtoJogiSzemelyID, NEW.IAfelfuggesztesidotol,
        NEW.IAfelfuggesztesidoig, NEW.IAfelfuggesztesoka, NEW.IAhataridobe, NEW.IAirataridatum,
        NEW.IASelejtezesdatuma, NEW.IALogolas, NEW.IktAlszamAllapotID, NEW.IktKolcsonzesitetelID, NEW.kozosId,
        NEW.Aktiv, NEW.RogzitoID, NEW.RogzitesDatuma, 2, GetCurrentUserID());
END;
CREATE TRIGGER IktAlszam_naplo_del AFTER DELETE ON IktAlszam FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAUgyiratDatuma,
        IABeerkezesideje, IAElintIdo, ElintezesHatarido, IAHatarido, IAHataridoOka, IAUgyiratJellege, IABekuldo,
        IACimzett, IAKikuldo, IAbeUgyFelID, IAbeJogiSzemelyID, IAcimUgyfelID, IAcimJogiSzemelyID,
        IAHivatkozasiSzam, IAMellekletek, IAMegjegyzes, IAElintezve, IAHatarozatTipusa, IAHatHozoSzerv,
        IAHatFormaja, IAHatTartalma, IARegTevekenyseg, IAGyujtoEloado, IAGyujtoEljarasJellege,
        IAGyujtoUgyiratHelye, IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, IAfelfuggesztesidotol,
        IAfelfuggesztesidoig, IAfelfuggesztesoka, IAhataridobe, IAirataridatum, IASelejtezesdatuma, IALogolas,
        IktAlszamAllapotID, IktKolcsonzesitetelID, kozosId, Aktiv, RogzitoID, RogzitesDatuma, MuveletID,
        MuveletvegzoID)
    VALUES (OLD.IktAlszamID, OLD.IktFoszamID, OLD.IAAlszam, OLD.IATargy, OLD.IranyID, OLD.IAUgyiratDatuma,
        OLD.IABeerkezesideje, OLD.IAElintIdo, OLD.ElintezesHatarido, OLD.IAHatarido, OLD.IAHataridoOka,
        OLD.IAUgyiratJellege, OLD.IABekuldo, OLD.IACimzett, OLD.IAKikuldo, OLD.IAbeUgyFelID,
        OLD.IAbeJogiSzemelyID, OLD.IAcimUgyfelID, OLD.IAcimJogiSzemelyID, OLD.IAHivatkozasiSzam,
        OLD.IAMellekletek, OLD.IAMegjegyzes, OLD.IAElintezve, OLD.IAHatarozatTipusa, OLD.IAHatHozoSzerv,
        OLD.IAHatFormaja, OLD.IAHatTartalma, OLD.IARegTevekenyseg, OLD.IAGyujtoEloado, OLD.IAGyujtoEljarasJellege,
        OLD.IAGyujtoUgyiratHelye, OLD.IAGyujtoUgyfelID, OLD.IAGyujtoJogiSzemelyID, OLD.IAfelfuggesztesidotol,
        OLD.IAfelfuggesztesidoig, OLD.IAfelfuggesztesoka, OLD.IAhataridobe, OLD.IAirataridatum,
        OLD.IASelejtezesdatuma, OLD.IALogolas, OLD.IktAlszamAllapotID, OLD.IktKolcsonzesitetelID, OLD.kozosId,
        OLD.Aktiv, OLD.RogzitoID, OLD.RogzitesDatuma, 3, GetCurrentUserID());
END;
-- @end
-- @postgres
CREATE FUNCTION iktalszam_naplo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF kv_logging() = 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAUgyiratDatuma,
            IABeerkezesideje, IAElintIdo, ElintezesHatarido, IAHatarido, IAHataridoOka, IAUgyiratJellege,
            IABekuldo, IACimzett, IAKikuldo, IAbeUgyFelID, IAbeJogiSzemelyID, IAcimUgyfelID, IAcimJogiSzemelyID,
            IAHivatkozasiSzam, IAMellekletek, IAMegjegyzes, IAElintezve, IAHatarozatTipusa, IAHatHozoSzerv,
            IAHatFormaja, IAHatTartalma, IARegTevekenyseg, IAGyujtoEloado, IAGyujtoEljarasJellege,
            IAGyujtoUgyiratHelye, IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, IAfelfuggesztesidotol,
            IAfelfuggesztesidoig, IAfelfuggesztesoka, IAhataridobe, IAirataridatum, IASelejtezesdatuma, IALogolas,
            IktAlszamAllapotID, IktKolcsonzesitetelID, kozosId, Aktiv, RogzitoID, RogzitesDatuma, MuveletID,
            MuveletvegzoID)
        VALUES (OLD.IktAlszamID, OLD.IktFoszamID, OLD.IAAlszam, OLD.IATargy, OLD.IranyID, OLD.IAUgyiratDatuma,
            OLD.IABeerkezesideje, OLD.IAElintIdo, OLD.ElintezesHatarido, OLD.IAHatarido, OLD.IAHataridoOka,
            OLD.IAUgyiratJellege, OLD.IABekuldo, OLD.IACimzett, OLD.IAKikuldo, OLD.IAbeUgyFelID,
            OLD.IAbeJogiSzemelyID, OLD.IAcimUgyfelID, OLD.IAcimJogiSzemelyID, OLD.IAHivatkozasiSzam,
            OLD.IAMellekletek, OLD.IAMegjegyzes, OLD.IAElintezve, OLD.IAHatarozatTipusa, OLD.IAHatHozoSzerv,
            OLD.IAHatFormaja, OLD.IAHatTartalma, OLD.IARegTevekenyseg, OLD.IAGyujtoEloado,
            OLD.IAGyujtoEljarasJellege, OLD.IAGyujtoUgyiratHelye, OLD.IAGyujtoUgyfelID, OLD.IAGyujtoJogiSzemelyID,
            OLD.IAfelfuggesztesidotol, OLD.IAfelfuggesztesidoig, OLD.IAfelfuggesztesoka, OLD.IAhataridobe,
            OLD.IAirataridatum, OLD.IASelejtezesdatuma, OLD.IALogolas, OLD.IktAlszamAllapotID,
            OLD.IktKolcsonzesitetelID, OLD.kozosId, OLD.Aktiv, OLD.RogzitoID, OLD.RogzitesDatuma, 3,
            GetCurrentUserID());
    ELSE
        INSERT INTO IktAlszamNaplo (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAUgyiratDatuma,
            IABeerkezesideje, IAElintIdo, ElintezesHatarido, IAHatarido, IAHataridoOka, IAUgyiratJellege,
            IABekuldo, IACimzett, IAKikuldo, IAbeUgyFelID, IAbeJogiSzemelyID, IAcimUgyfelID, IAcimJogiSzemelyID,
            IAHivatkozasiSzam, IAMellekletek, IAMegjegyzes, IAElintezve, IAHatarozatTipusa, IAHatHozoSzerv,
            IAHatFormaja, IAHatTartalma, IARegTevekenyseg, IAGyujtoEloado, IAGyujtoEljarasJellege,
            IAGyujtoUgyiratHelye, IAGyujtoUgyfelID, IAGyujtoJogiSzemelyID, IAfelfuggesztesidotol,
            IAfelfuggesztesidoig, IAfelfuggesztesoka, IAhataridobe, IAirataridatum, IASelejtezesdatuma, IALogolas,
            IktAlszamAllapotID, IktKolcsonzesitetelID, kozosId, Aktiv, RogzitoID, RogzitesDatuma, MuveletID,
            MuveletvegzoID)
        VALUES (NEW.IktAlszamID, NEW.IktFoszamID, NEW.IAAlszam, NEW.IATargy, NEW.IranyID, NEW.IAUgyiratDatuma,
            NEW.IABeerkezesideje, NEW.IAElintIdo, NEW.ElintezesHatarido, NEW.IAHatarido, NEW.IAHataridoOka,
            NEW.IAUgyiratJellege, NEW.IABekuldo, NEW.IACimzett, NEW.IAKikuldo, NEW.IAbeUgyFelID,
            NEW.IAbeJogiSzemelyID, NEW.IAcimUgyfelID, NEW.IAcimJogiSzemelyID, NEW.IAHivatkozasiSzam,
            NEW.IAMellekletek, NEW.IAMegjegyzes, NEW.IAElintezve, NEW.IAHatarozatTipusa, NEW.IAHatHozoSzerv,
            NEW.IAHatFormaja, NEW.IAHatTartalma, NEW.IARegTevekenyseg, NEW.IAGyujtoEloado,
            NEW.IAGyujtoEljarasJellege, NEW.IAGyujtoUgyiratHelye, NEW.IAGyujtoUgyfelID, NEW.IAGyujtoJogiSzemelyID,
            NEW.IAfelfuggesztesidotol, NEW.IAfelfuggesztesidoig, NEW.IAfelfuggesztesoka, NEW.IAhataridobe,
            NEW.IAirataridatum, NEW.IASelejtezesdatuma, NEW.IALogolas, NEW.IktAlszamAllapotID,
            NEW.IktKolcsonzesitetelID, NEW.kozosId, NEW.Aktiv, NEW.RogzitoID, NEW.RogzitesDatuma, CASE WHEN TG_OP
            = 'INSERT' THEN 1 ELSE 2 END, GetCurrentUserID());
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER IktAlszam_naplo_ins AFTER INSERT ON IktAlszam FOR EACH ROW EXECUTE FUNCTION iktalszam_naplo();
CREATE TRIGGER IktAlszam_naplo_upd AFTER UPDATE ON IktAlszam FOR EACH ROW WHEN (NEW.IALogolas = 1) EXECUTE
    FUNCTION iktalszam_naplo();
CREATE TRIGGER IktAlszam_naplo_del AFTER DELETE ON IktAlszam FOR EACH ROW EXECUTE FUNCTION iktalszam_naplo();
-- @end

-- @sqlite
CREATE TRIGGER Iktkapjak_naplo_ins AFTER INSERT ON Iktkapjak FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID,
        IKPFeladva, IKPev, IktPeloadoID, IKPSzervezetiID, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol, IKPAllapotID,
        IKPLogolas, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (NEW.IktKapjaID, NEW.IktAlszamID, NEW.IKPSorszam, NEW.IKPUgyfelID, NEW.IKPJogiSzemelyID,
        NEW.IKPFeladva, NEW.IKPev, NEW.IktPeloadoID, NEW.IKPSzervezetiID, NEW.IKPFeladoKonyvbe, NEW.IKPAtveve,
        NEW.IKPkijelol, NEW.IKPAllapotID, NEW.IKPLogolas, NEW.RogzitoID, NEW.RogzitesDatuma, 1,
        GetCurrentUserID());
END;
CREATE TRIGGER Iktkapjak_naplo_upd AFTER UPDATE ON Iktkapjak FOR EACH ROW WHEN NEW.IKPLogolas = 1 AND kv_logging() = 1
BEGIN
    INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID,
        IKPFeladva, IKPev, IktPeloadoID, IKPSzervezetiID, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol, IKPAllapotID,
        IKPLogolas, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (NEW.IktKapjaID, NEW.IktAlszamID, NEW.IKPSorszam, NEW.IKPUgyfelID, NEW.IKPJogiSzemelyID,
        NEW.IKPFeladva, NEW.IKPev, NEW.IktPeloadoID, NEW.IKPSzervezetiID, NEW.IKPFeladoKonyvbe, NEW.IKPAtveve,
        NEW.IKPkijelol, NEW.IKPAllapotID, NEW.IKPLogolas, NEW.RogzitoID, NEW.RogzitesDatuma, 2,
        GetCurrentUserID());
END;
CREATE TRIGGER Iktkapjak_naplo_del AFTER DELETE ON Iktkapjak FOR EACH ROW WHEN kv_logging() = 1
BEGIN
    INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID,
        IKPFeladva, IKPev, IktPeloadoID, IKPSzervezetiID, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol, IKPAllapotID,
        IKPLogolas, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
    VALUES (OLD.IktKapjaID, OLD.IktAlszamID, OLD.IKPSorszam, OLD.IKPUgyfelID, OLD.IKPJogiSzemelyID,
        OLD.IKPFeladva, OLD.IKPev, OLD.IktPeloadoID, OLD.IKPSzervezetiID, OLD.IKPFeladoKonyvbe, OLD.IKPAtveve,
        OLD.IKPkijelol, OLD.IKPAllapotID, OLD.IKPLogolas, OLD.RogzitoID, OLD.RogzitesDatuma, 3,
        GetCurrentUserID());
END;
-- @end
-- @postgres
CREATE FUNCTION iktkapjak_naplo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF kv_logging() = 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID,
            IKPFeladva, IKPev, IktPeloadoID, IKPSzervezetiID, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol,
            IKPAllapotID, IKPLogolas, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (OLD.IktKapjaID, OLD.IktAlszamID, OLD.IKPSorszam, OLD.IKPUgyfelID, OLD.IKPJogiSzemelyID,
            OLD.IKPFeladva, OLD.IKPev, OLD.IktPeloadoID, OLD.IKPSzervezetiID, OLD.IKPFeladoKonyvbe, OLD.IKPAtveve,
            OLD.IKPkijelol, OLD.IKPAllapotID, OLD.IKPLogolas, OLD.RogzitoID, OLD.RogzitesDatuma, 3,
            GetCurrentUserID());
    ELSE
        INSERT INTO IktKapjakNaplo (IktKapjaID, IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID,
            IKPFeladva, IKPev, IktPeloadoID, IKPSzervezetiID, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol,
            IKPAllapotID, IKPLogolas, RogzitoID, RogzitesDatuma, MuveletID, MuveletvegzoID)
        VALUES (NEW.IktKapjaID, NEW.IktAlszamID, NEW.IKPSorszam, NEW.IKPUgyfelID, NEW.IKPJogiSzemelyID,
            NEW.IKPFeladva, NEW.IKPev, NEW.IktPeloadoID, NEW.IKPSzervezetiID, NEW.IKPFeladoKonyvbe, NEW.IKPAtveve,
            NEW.IKPkijelol, NEW.IKPAllapotID, NEW.IKPLogolas, NEW.RogzitoID, NEW.RogzitesDatuma, CASE WHEN TG_OP =
            'INSERT' THEN 1 ELSE 2 END, GetCurrentUserID());
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER Iktkapjak_naplo_ins AFTER INSERT ON Iktkapjak FOR EACH ROW EXECUTE FUNCTION iktkapjak_naplo();
CREATE TRIGGER Iktkapjak_naplo_upd AFTER UPDATE ON Iktkapjak FOR EACH ROW WHEN (NEW.IKPLogolas = 1) EXECUTE
    FUNCTION iktkapjak_naplo();
CREATE TRIGGER Iktkapjak_naplo_del AFTER DELETE ON Iktkapjak FOR EACH ROW EXECUTE FUNCTION iktkapjak_naplo();
-- @end
