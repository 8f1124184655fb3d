-- A registration number, once printed, never changes and is never given again:
-- - a book's place number in its year (IKSorszam, the <iktatokonyvsorszam> of the masks) is
--   given when the book is made, past the year's counter Iktatokonyvsorszam and past every
--   place number of the year, and the counter moves on; a deleted book leaves a gap. Books
--   already there keep the rank they print today.
-- - a case's last sub-number given is kept in IktFoszamAlszam, so a document lifted out of its
--   collective or deleted leaves its number behind; cases already there start from their
--   highest document.
-- - a case's predecessor and successor (IFEloiratID, IFUtoiratID; 0 or NULL for none) name a
--   case that exists: a missing one, and the deletion of a case still named, are refused (547).
--   Links that name a deleted case already are emptied first.

ALTER TABLE IktIktatoKonyv ADD IKSorszam INTEGER;
UPDATE IktIktatoKonyv SET IKSorszam = (SELECT COUNT(*) FROM IktIktatoKonyv K2
                                       WHERE K2.IKEv = IktIktatoKonyv.IKEv
                                         AND K2.IktatoKonyvID <= IktIktatoKonyv.IktatoKonyvID);
UPDATE IktEvek SET Iktatokonyvsorszam = (SELECT MAX(K.IKSorszam) + 1 FROM IktIktatoKonyv K WHERE K.IKEv = IktEvek.IKtEv)
WHERE Iktatokonyvsorszam <= (SELECT MAX(K.IKSorszam) FROM IktIktatoKonyv K WHERE K.IKEv = IktEvek.IKtEv);
CREATE UNIQUE INDEX IktIktatoKonyv_Sorszam ON IktIktatoKonyv (IKEv, IKSorszam);

CREATE TABLE IktFoszamAlszam (
    IktFoszamID INTEGER NOT NULL PRIMARY KEY REFERENCES IktFoszam (IktFoszamID) ON DELETE CASCADE,
    UtolsoAlszam INTEGER NOT NULL
);
INSERT INTO IktFoszamAlszam (IktFoszamID, UtolsoAlszam)
SELECT IktFoszamID, MAX(IAAlszam) FROM IktAlszam GROUP BY IktFoszamID;

UPDATE IktFoszam SET IFEloiratID = NULL, IFEloirat = NULL
WHERE IFEloiratID <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam E WHERE E.IktFoszamID = IktFoszam.IFEloiratID);
UPDATE IktFoszam SET IFUtoiratID = NULL, IFUtoirat = NULL
WHERE IFUtoiratID <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam U WHERE U.IktFoszamID = IktFoszam.IFUtoiratID);
CREATE INDEX IktFoszam_EloiratID ON IktFoszam (IFEloiratID);
CREATE INDEX IktFoszam_UtoiratID ON IktFoszam (IFUtoiratID);

-- @sqlite
CREATE TRIGGER IktIktatoKonyv_Sorszam AFTER INSERT ON IktIktatoKonyv FOR EACH ROW
BEGIN
    UPDATE IktIktatoKonyv
    SET IKSorszam = max(COALESCE((SELECT E.Iktatokonyvsorszam FROM IktEvek E WHERE E.IKtEv = NEW.IKEv), 1),
                        COALESCE((SELECT MAX(K.IKSorszam) FROM IktIktatoKonyv K WHERE K.IKEv = NEW.IKEv), 0) + 1)
    WHERE IktatoKonyvID = NEW.IktatoKonyvID AND IKSorszam IS NULL;
    UPDATE IktEvek
    SET Iktatokonyvsorszam = (SELECT K.IKSorszam FROM IktIktatoKonyv K WHERE K.IktatoKonyvID = NEW.IktatoKonyvID) + 1
    WHERE IKtEv = NEW.IKEv
      AND Iktatokonyvsorszam <= (SELECT K.IKSorszam FROM IktIktatoKonyv K WHERE K.IktatoKonyvID = NEW.IktatoKonyvID);
END;
CREATE TRIGGER IktFoszam_Elozmeny_ins BEFORE INSERT ON IktFoszam FOR EACH ROW
WHEN (COALESCE(NEW.IFEloiratID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam E WHERE E.IktFoszamID = NEW.IFEloiratID))
  OR (COALESCE(NEW.IFUtoiratID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam U WHERE U.IktFoszamID = NEW.IFUtoiratID))
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktFoszam.IFEloiratID, IFUtoiratID -> IktFoszam');
END;
CREATE TRIGGER IktFoszam_Elozmeny_upd BEFORE UPDATE OF IFEloiratID, IFUtoiratID ON IktFoszam FOR EACH ROW
WHEN (COALESCE(NEW.IFEloiratID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam E WHERE E.IktFoszamID = NEW.IFEloiratID))
  OR (COALESCE(NEW.IFUtoiratID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM IktFoszam U WHERE U.IktFoszamID = NEW.IFUtoiratID))
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktFoszam.IFEloiratID, IFUtoiratID -> IktFoszam');
END;
CREATE TRIGGER IktFoszam_Elozmeny_del BEFORE DELETE ON IktFoszam FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM IktFoszam L WHERE L.IFEloiratID = OLD.IktFoszamID AND L.IktFoszamID <> OLD.IktFoszamID)
  OR EXISTS (SELECT 1 FROM IktFoszam L WHERE L.IFUtoiratID = OLD.IktFoszamID AND L.IktFoszamID <> OLD.IktFoszamID)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktFoszam.IFEloiratID, IFUtoiratID -> IktFoszam');
END;
-- @end
-- @postgres
CREATE FUNCTION iktiktatokonyv_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    -- one new book of a year at a time, also while the year has no record to lock
    PERFORM pg_advisory_xact_lock(hashtext('IktIktatoKonyv.IKSorszam'), NEW.IKEv);
    IF NEW.IKSorszam IS NULL THEN
        NEW.IKSorszam := GREATEST(COALESCE((SELECT E.Iktatokonyvsorszam FROM IktEvek E WHERE E.IKtEv = NEW.IKEv), 1),
                                  COALESCE((SELECT MAX(K.IKSorszam) FROM IktIktatoKonyv K WHERE K.IKEv = NEW.IKEv), 0)
                                      + 1);
    END IF;
    UPDATE IktEvek SET Iktatokonyvsorszam = NEW.IKSorszam + 1
    WHERE IKtEv = NEW.IKEv AND Iktatokonyvsorszam <= NEW.IKSorszam;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktIktatoKonyv_Sorszam BEFORE INSERT ON IktIktatoKonyv
    FOR EACH ROW EXECUTE FUNCTION iktiktatokonyv_sorszam();

CREATE FUNCTION iktfoszam_elozmeny() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        -- a link written meanwhile holds the case's key share: wait for it, then look
        PERFORM 1 FROM IktFoszam WHERE IktFoszamID = OLD.IktFoszamID FOR UPDATE;
        IF EXISTS (SELECT 1 FROM IktFoszam L WHERE L.IFEloiratID = OLD.IktFoszamID AND L.IktFoszamID <> OLD.IktFoszamID)
           OR EXISTS (SELECT 1 FROM IktFoszam L
                      WHERE L.IFUtoiratID = OLD.IktFoszamID AND L.IktFoszamID <> OLD.IktFoszamID) THEN
            RAISE EXCEPTION 'IktFoszam_Elozmeny: %', OLD.IktFoszamID USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF COALESCE(NEW.IFEloiratID, 0) <> 0
       AND NOT EXISTS (SELECT 1 FROM IktFoszam E WHERE E.IktFoszamID = NEW.IFEloiratID FOR KEY SHARE) THEN
        RAISE EXCEPTION 'IktFoszam_Elozmeny: %', NEW.IFEloiratID USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF COALESCE(NEW.IFUtoiratID, 0) <> 0
       AND NOT EXISTS (SELECT 1 FROM IktFoszam U WHERE U.IktFoszamID = NEW.IFUtoiratID FOR KEY SHARE) THEN
        RAISE EXCEPTION 'IktFoszam_Elozmeny: %', NEW.IFUtoiratID USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktFoszam_Elozmeny BEFORE INSERT OR UPDATE OF IFEloiratID, IFUtoiratID ON IktFoszam
    FOR EACH ROW EXECUTE FUNCTION iktfoszam_elozmeny();
CREATE TRIGGER IktFoszam_Elozmeny_del BEFORE DELETE ON IktFoszam
    FOR EACH ROW EXECUTE FUNCTION iktfoszam_elozmeny();

-- The registration number of a document: the year's mask filled, at most 40 characters; the
-- book's place number is the one it was given.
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
           K.IKSorszam AS sorszam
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
    rank := coalesce(CAST(r.sorszam AS varchar), '');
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
-- @end
