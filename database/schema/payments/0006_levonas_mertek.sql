-- A deduction takes a fixed amount or a percentage of the item, never both: the split rule pays
-- the amount whenever there is one. Rows holding both are made single first: a zero gives way to
-- a value of the other (a percentage recorded beside an amount of 0 was meant as the
-- percentage); of two values the amount stays, as the rule paid it. Each change rebuilds the
-- unpaid items of its grant, as any change of a deduction does. On SQLite, which cannot add a
-- check to a table, triggers refuse such a row with the engine's own check message.

UPDATE PugyLevonas SET Osszeg = NULL WHERE Osszeg = 0 AND Szazalek > 0;
UPDATE PugyLevonas SET Szazalek = NULL WHERE Osszeg IS NOT NULL AND Szazalek IS NOT NULL;

-- @postgres
ALTER TABLE PugyLevonas ADD CONSTRAINT PugyLevonas_OsszegVagySzazalek CHECK (Osszeg IS NULL OR Szazalek IS NULL);
-- @sqlite
CREATE TRIGGER PugyLevonas_OsszegVagySzazalek_ins BEFORE INSERT ON PugyLevonas FOR EACH ROW
WHEN NEW.Osszeg IS NOT NULL AND NEW.Szazalek IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: PugyLevonas_OsszegVagySzazalek');
END;
CREATE TRIGGER PugyLevonas_OsszegVagySzazalek_upd BEFORE UPDATE OF Osszeg, Szazalek ON PugyLevonas FOR EACH ROW
WHEN NEW.Osszeg IS NOT NULL AND NEW.Szazalek IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'CHECK constraint failed: PugyLevonas_OsszegVagySzazalek');
END;
-- @end
