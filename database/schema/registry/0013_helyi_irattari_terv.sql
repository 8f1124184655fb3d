-- The local filing plan's deletion clears the branch of case types that point into the deleted
-- year, so a case type's branch may be empty in the database (the case-type window still asks
-- for one). SQLite cannot drop a NOT NULL: the table is built anew with its rows and keys, and
-- the reference triggers that lived on it are made again. Foreign keys are deferred meanwhile,
-- so the rows that name a case type count again once the rows are back.

-- @postgres
ALTER TABLE IktUgyTipus ALTER COLUMN IktAgazatID DROP NOT NULL;
-- @end

-- @sqlite
PRAGMA defer_foreign_keys = ON;
CREATE TABLE IktUgyTipus_regi AS SELECT ID, Megnevezes, IktAgazatID, IktIratariID, IktElintezesID,
    IFEljarasjellegID, RevexaID FROM IktUgyTipus;
DROP TABLE IktUgyTipus;
CREATE TABLE IktUgyTipus (
    ID {{AUTOINC}},
    Megnevezes VARCHAR(50) NOT NULL,
    IktAgazatID INTEGER REFERENCES IktAgazatok (IktAgazatID),
    IktIratariID INTEGER,
    IktElintezesID INTEGER REFERENCES IktElintezesiIdo (ID),
    IFEljarasjellegID INTEGER REFERENCES IktEljarasJellege (ID),
    RevexaID INTEGER REFERENCES Iktadonem (AdonemID)
);
INSERT INTO IktUgyTipus (ID, Megnevezes, IktAgazatID, IktIratariID, IktElintezesID, IFEljarasjellegID, RevexaID)
    SELECT ID, Megnevezes, IktAgazatID, IktIratariID, IktElintezesID, IFEljarasjellegID, RevexaID
    FROM IktUgyTipus_regi;
DROP TABLE IktUgyTipus_regi;
CREATE TRIGGER fk_IktUgyTipus_IktIratariID_ins BEFORE INSERT ON IktUgyTipus FOR EACH ROW
    WHEN NEW.IktIratariID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM IktIrattariJel WHERE ID = NEW.IktIratariID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktUgyTipus.IktIratariID -> IktIrattariJel'); END;
CREATE TRIGGER fk_IktUgyTipus_IktIratariID_upd BEFORE UPDATE OF IktIratariID ON IktUgyTipus FOR EACH ROW
    WHEN NEW.IktIratariID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM IktIrattariJel WHERE ID = NEW.IktIratariID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktUgyTipus.IktIratariID -> IktIrattariJel'); END;
CREATE TRIGGER fk_IktFoszam_IFUgyTipus_pdel BEFORE DELETE ON IktUgyTipus FOR EACH ROW
    WHEN EXISTS (SELECT 1 FROM IktFoszam WHERE IFUgyTipus = OLD.ID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktFoszam.IFUgyTipus -> IktUgyTipus'); END;
CREATE TRIGGER fk_IktFoszam_IFUgyTipus_pupd BEFORE UPDATE OF ID ON IktUgyTipus FOR EACH ROW
    WHEN NEW.ID IS NOT OLD.ID AND EXISTS (SELECT 1 FROM IktFoszam WHERE IFUgyTipus = OLD.ID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktFoszam.IFUgyTipus -> IktUgyTipus'); END;
CREATE TRIGGER fk_IktSablonFoszam_IFUgyTipus_pdel BEFORE DELETE ON IktUgyTipus FOR EACH ROW
    WHEN EXISTS (SELECT 1 FROM IktSablonFoszam WHERE IFUgyTipus = OLD.ID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktSablonFoszam.IFUgyTipus -> IktUgyTipus'); END;
CREATE TRIGGER fk_IktSablonFoszam_IFUgyTipus_pupd BEFORE UPDATE OF ID ON IktUgyTipus FOR EACH ROW
    WHEN NEW.ID IS NOT OLD.ID AND EXISTS (SELECT 1 FROM IktSablonFoszam WHERE IFUgyTipus = OLD.ID)
    BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: IktSablonFoszam.IFUgyTipus -> IktUgyTipus'); END;
-- @end
