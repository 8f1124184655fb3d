-- The book guards run while a serial's lock is held: they ask whether a serial at or above the
-- new Sorszam was given by probing the serials' unique keys, not by scanning the book's rows.

-- @sqlite
DROP TRIGGER Iktfeladokonyvek_Sorszam;
CREATE TRIGGER Iktfeladokonyvek_Sorszam BEFORE UPDATE OF Sorszam ON Iktfeladokonyvek FOR EACH ROW
WHEN EXISTS (SELECT 1 FROM IktFeladokonyvtetelek
             WHERE FeladokonyvID = NEW.FeladokonyvID AND FLTetelsorszam >= NEW.Sorszam)
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: Iktfeladokonyvek_Sorszam');
END;
-- @end
-- @postgres
CREATE OR REPLACE FUNCTION iktfeladokonyvek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM IktFeladokonyvtetelek
               WHERE FeladokonyvID = NEW.FeladokonyvID AND FLTetelsorszam >= NEW.Sorszam) THEN
        RAISE EXCEPTION 'Iktfeladokonyvek_Sorszam: %', NEW.Sorszam USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END;
$$;

-- The consignments are keyed by book, year, direction and serial: the book's years and
-- directions are walked one index step each, with one probe for a serial in each.
CREATE OR REPLACE FUNCTION iktErkeztetokonyvek_sorszam() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    v_ev integer;
    v_irany integer;
BEGIN
    IF NEW.Sorszam IS NULL THEN
        RETURN NEW;
    END IF;
    SELECT P.PEv, P.Irany INTO v_ev, v_irany FROM IktPostazo P
    WHERE P.ErkeztetokonyvID = NEW.ErkeztetokonyvID
    ORDER BY P.PEv, P.Irany LIMIT 1;
    WHILE FOUND LOOP
        IF EXISTS (SELECT 1 FROM IktPostazo P
                   WHERE P.ErkeztetokonyvID = NEW.ErkeztetokonyvID AND P.PEv = v_ev AND P.Irany = v_irany
                     AND P.PSorszam >= NEW.Sorszam) THEN
            RAISE EXCEPTION 'IktErkeztetokonyvek_Sorszam: %', NEW.Sorszam USING ERRCODE = 'check_violation';
        END IF;
        SELECT P.PEv, P.Irany INTO v_ev, v_irany FROM IktPostazo P
        WHERE P.ErkeztetokonyvID = NEW.ErkeztetokonyvID AND (P.PEv, P.Irany) > (v_ev, v_irany)
        ORDER BY P.PEv, P.Irany LIMIT 1;
    END LOOP;
    RETURN NEW;
END;
$$;
-- @end
