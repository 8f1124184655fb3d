-- Rules the registry's numbers rely on, kept by the database (a broken rule is error 547):
-- the bands of a book never overlap (a band without an upper limit runs to the end); a band's
-- lower limit is frozen once the band is used (a case of it exists, or its next number moved);
-- a book's collective numbers stay below its bands: no band starts at or below a collective
-- number taken, the collective limit is never set below one, no collective lies above the
-- limit, and the next collective number is kept above the highest taken. An archive item's
-- disposal and archive-transfer years follow its codes. A lending item gets the next serial of
-- its book.

-- @sqlite
CREATE TRIGGER IktSavok_Atfedes_ins BEFORE INSERT ON IktSavok FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM IktSavok o
             WHERE o.SavIktatoKonyv = NEW.SavIktatoKonyv
               AND NEW.SavAlsohatar <= (CASE WHEN o.SavKellFelsohatar <> 0 THEN o.SavFelsohatar ELSE 2147483647 END)
               AND o.SavAlsohatar <= (CASE WHEN NEW.SavKellFelsohatar <> 0 THEN NEW.SavFelsohatar ELSE 2147483647 END))
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktSavok_Atfedes');
END;
CREATE TRIGGER IktSavok_Atfedes_upd BEFORE UPDATE OF SavAlsohatar, SavFelsohatar, SavKellFelsohatar, SavIktatoKonyv
ON IktSavok FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM IktSavok o
             WHERE o.SavIktatoKonyv = NEW.SavIktatoKonyv AND o.SavID <> NEW.SavID
               AND NEW.SavAlsohatar <= (CASE WHEN o.SavKellFelsohatar <> 0 THEN o.SavFelsohatar ELSE 2147483647 END)
               AND o.SavAlsohatar <= (CASE WHEN NEW.SavKellFelsohatar <> 0 THEN NEW.SavFelsohatar ELSE 2147483647 END))
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktSavok_Atfedes');
END;
CREATE TRIGGER IktSavok_Alsohatar BEFORE UPDATE OF SavAlsohatar, SavIktatoKonyv ON IktSavok FOR EACH ROW
WHEN (NEW.SavAlsohatar <> OLD.SavAlsohatar OR NEW.SavIktatoKonyv <> OLD.SavIktatoKonyv)
     AND ((OLD.SavKovetkezo IS NOT NULL AND OLD.SavKovetkezo <> 0 AND OLD.SavKovetkezo <> OLD.SavAlsohatar)
          OR EXISTS (SELECT 1 FROM IktFoszam WHERE IFSavID = OLD.SavID))
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktSavok_Alsohatar');
END;
CREATE TRIGGER IktSavok_Gyujto_ins BEFORE INSERT ON IktSavok FOR EACH ROW
WHEN NEW.SavAlsohatar <= (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.SavIktatoKonyv)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktSavok_Gyujto');
END;
CREATE TRIGGER IktSavok_Gyujto_upd BEFORE UPDATE OF SavAlsohatar, SavIktatoKonyv ON IktSavok FOR EACH ROW
WHEN NEW.SavAlsohatar <= (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.SavIktatoKonyv)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktSavok_Gyujto');
END;
CREATE TRIGGER IktIktatoKonyv_GyujtoHatar BEFORE UPDATE OF IKGyujtoFelsoHatar ON IktIktatoKonyv FOR EACH ROW
WHEN NEW.IKGyujtoFelsoHatar < (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.IktatoKonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktIktatoKonyv_GyujtoHatar');
END;
CREATE TRIGGER IktIktatoKonyv_GyujtoKovetkezo AFTER UPDATE OF IKGyujtoFelsoHatar, IKGyujtoKovetkezo ON IktIktatoKonyv
FOR EACH ROW
WHEN NEW.IKGyujtoKovetkezo <= (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.IktatoKonyvID)
BEGIN
    UPDATE IktIktatoKonyv
    SET IKGyujtoKovetkezo = (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.IktatoKonyvID) + 1
    WHERE IktatoKonyvID = NEW.IktatoKonyvID;
END;
CREATE TRIGGER IktFoszam_Gyujto_ins BEFORE INSERT ON IktFoszam FOR EACH ROW
WHEN NEW.IFFoGyujto IS NOT NULL
     AND NEW.IFFoGyujto > (SELECT IKGyujtoFelsoHatar FROM IktIktatoKonyv WHERE IktatoKonyvID = NEW.IFIktatoKonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktFoszam_Gyujto');
END;
CREATE TRIGGER IktFoszam_Gyujto_upd BEFORE UPDATE OF IFFoGyujto, IFIktatoKonyvID ON IktFoszam FOR EACH ROW
WHEN NEW.IFFoGyujto IS NOT NULL
     AND NEW.IFFoGyujto > (SELECT IKGyujtoFelsoHatar FROM IktIktatoKonyv WHERE IktatoKonyvID = NEW.IFIktatoKonyvID)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: IktFoszam_Gyujto');
END;
CREATE TRIGGER IktIrattariJel_Evek_ins AFTER INSERT ON IktIrattariJel FOR EACH ROW
BEGIN
    UPDATE IktIrattariJel
    SET selejtezesev = (SELECT ev FROM IKTkselejtido WHERE ID = NEW.selejtid),
        Ltev = (SELECT ev FROM IKTkLevido WHERE ID = NEW.LtID)
    WHERE ID = NEW.ID;
END;
CREATE TRIGGER IktIrattariJel_Evek_upd AFTER UPDATE OF selejtid, LtID, selejtezesev, Ltev ON IktIrattariJel
FOR EACH ROW
WHEN NEW.selejtezesev IS NOT (SELECT ev FROM IKTkselejtido WHERE ID = NEW.selejtid)
     OR NEW.Ltev IS NOT (SELECT ev FROM IKTkLevido WHERE ID = NEW.LtID)
BEGIN
    UPDATE IktIrattariJel
    SET selejtezesev = (SELECT ev FROM IKTkselejtido WHERE ID = NEW.selejtid),
        Ltev = (SELECT ev FROM IKTkLevido WHERE ID = NEW.LtID)
    WHERE ID = NEW.ID;
END;
CREATE TRIGGER IKTkselejtido_Ev AFTER UPDATE OF ev ON IKTkselejtido FOR EACH ROW WHEN NEW.ev IS NOT OLD.ev
BEGIN
    UPDATE IktIrattariJel SET selejtezesev = NEW.ev WHERE selejtid = NEW.ID;
END;
CREATE TRIGGER IKTkLevido_Ev AFTER UPDATE OF ev ON IKTkLevido FOR EACH ROW WHEN NEW.ev IS NOT OLD.ev
BEGIN
    UPDATE IktIrattariJel SET Ltev = NEW.ev WHERE LtID = NEW.ID;
END;
CREATE TRIGGER IktKolcsonzesitetelek_Sorszam AFTER INSERT ON IktKolcsonzesitetelek FOR EACH ROW
BEGIN
    UPDATE IktKolcsonzesitetelek
    SET koltetelsorszam = (SELECT Sorszam FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = NEW.KolcsonzesiKonyvID)
    WHERE IktKolcsonzesitetelID = NEW.IktKolcsonzesitetelID;
    UPDATE IktKolcsonzesikonyvek SET Sorszam = Sorszam + 1 WHERE KolcsonzesikonyvID = NEW.KolcsonzesiKonyvID;
END;
-- @end
-- @postgres
CREATE FUNCTION iktsavok_szabaly() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    -- one change of a book's bands at a time, so two sessions never add overlapping bands
    PERFORM 1 FROM IktIktatoKonyv WHERE IktatoKonyvID = NEW.SavIktatoKonyv FOR UPDATE;
    IF TG_OP = 'UPDATE'
       AND (NEW.SavAlsohatar <> OLD.SavAlsohatar OR NEW.SavIktatoKonyv <> OLD.SavIktatoKonyv)
       AND ((OLD.SavKovetkezo IS NOT NULL AND OLD.SavKovetkezo <> 0 AND OLD.SavKovetkezo <> OLD.SavAlsohatar)
            OR EXISTS (SELECT 1 FROM IktFoszam WHERE IFSavID = OLD.SavID)) THEN
        RAISE EXCEPTION 'IktSavok_Alsohatar: %', OLD.SavMegnev USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM IktSavok o
               WHERE o.SavIktatoKonyv = NEW.SavIktatoKonyv
                 AND (TG_OP = 'INSERT' OR o.SavID <> NEW.SavID)
                 AND NEW.SavAlsohatar <= (CASE WHEN o.SavKellFelsohatar <> 0 THEN o.SavFelsohatar ELSE 2147483647 END)
                 AND o.SavAlsohatar <= (CASE WHEN NEW.SavKellFelsohatar <> 0 THEN NEW.SavFelsohatar ELSE 2147483647 END))
    THEN
        RAISE EXCEPTION 'IktSavok_Atfedes: %', NEW.SavMegnev USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.SavAlsohatar <= (SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = NEW.SavIktatoKonyv) THEN
        RAISE EXCEPTION 'IktSavok_Gyujto: %', NEW.SavMegnev USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktSavok_Szabaly BEFORE INSERT OR UPDATE OF SavAlsohatar, SavFelsohatar, SavKellFelsohatar, SavIktatoKonyv
    ON IktSavok FOR EACH ROW EXECUTE FUNCTION iktsavok_szabaly();

CREATE FUNCTION iktiktatokonyv_gyujto() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    legnagyobb integer;
BEGIN
    SELECT MAX(IFFoGyujto) INTO legnagyobb FROM IktFoszam WHERE IFIktatoKonyvID = NEW.IktatoKonyvID;
    IF legnagyobb IS NOT NULL THEN
        IF NEW.IKGyujtoFelsoHatar < legnagyobb THEN
            RAISE EXCEPTION 'IktIktatoKonyv_GyujtoHatar: %', NEW.IKNev USING ERRCODE = 'check_violation';
        END IF;
        IF NEW.IKGyujtoKovetkezo <= legnagyobb THEN
            NEW.IKGyujtoKovetkezo := legnagyobb + 1;
        END IF;
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktIktatoKonyv_Gyujto BEFORE UPDATE OF IKGyujtoFelsoHatar, IKGyujtoKovetkezo ON IktIktatoKonyv
    FOR EACH ROW EXECUTE FUNCTION iktiktatokonyv_gyujto();

CREATE FUNCTION iktfoszam_gyujto() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.IFFoGyujto > (SELECT IKGyujtoFelsoHatar FROM IktIktatoKonyv WHERE IktatoKonyvID = NEW.IFIktatoKonyvID) THEN
        RAISE EXCEPTION 'IktFoszam_Gyujto: %', NEW.IFFoGyujto USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktFoszam_Gyujto BEFORE INSERT OR UPDATE OF IFFoGyujto, IFIktatoKonyvID ON IktFoszam
    FOR EACH ROW WHEN (NEW.IFFoGyujto IS NOT NULL) EXECUTE FUNCTION iktfoszam_gyujto();

CREATE FUNCTION iktirattarijel_evek() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.selejtezesev := (SELECT ev FROM IKTkselejtido WHERE ID = NEW.selejtid);
    NEW.Ltev := (SELECT ev FROM IKTkLevido WHERE ID = NEW.LtID);
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktIrattariJel_Evek BEFORE INSERT OR UPDATE OF selejtid, LtID, selejtezesev, Ltev ON IktIrattariJel
    FOR EACH ROW EXECUTE FUNCTION iktirattarijel_evek();

CREATE FUNCTION iktkselejtido_ev() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE IktIrattariJel SET selejtezesev = NEW.ev WHERE selejtid = NEW.ID;
    RETURN NULL;
END;
$$;
CREATE TRIGGER IKTkselejtido_Ev AFTER UPDATE OF ev ON IKTkselejtido
    FOR EACH ROW WHEN (NEW.ev IS DISTINCT FROM OLD.ev) EXECUTE FUNCTION iktkselejtido_ev();

CREATE FUNCTION iktklevido_ev() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE IktIrattariJel SET Ltev = NEW.ev WHERE LtID = NEW.ID;
    RETURN NULL;
END;
$$;
CREATE TRIGGER IKTkLevido_Ev AFTER UPDATE OF ev ON IKTkLevido
    FOR EACH ROW WHEN (NEW.ev IS DISTINCT FROM OLD.ev) EXECUTE FUNCTION iktklevido_ev();

CREATE FUNCTION iktkolcsonzesitetelek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE IktKolcsonzesikonyvek SET Sorszam = Sorszam + 1
    WHERE KolcsonzesikonyvID = NEW.KolcsonzesiKonyvID
    RETURNING Sorszam - 1 INTO NEW.koltetelsorszam;
    RETURN NEW;
END;
$$;
CREATE TRIGGER IktKolcsonzesitetelek_Sorszam BEFORE INSERT ON IktKolcsonzesitetelek
    FOR EACH ROW EXECUTE FUNCTION iktkolcsonzesitetelek_sorszam();
-- @end
