-- The readable names of the register's error codes, the databases the interface service serves,
-- and the error-text function of the error dialog.

-- Each row replaces the text ItemKey by Name in a shown error text; a Name of "null" is skipped.
CREATE TABLE PTELL_HibaKodReplace (
    ID {{AUTOINC}},
    ItemKey VARCHAR(200) NOT NULL,
    Name VARCHAR(200)
);

CREATE INDEX PTELL_HibaKodReplace_idx_ItemKey ON PTELL_HibaKodReplace (ItemKey);

-- One row per database the service serves; the programs always write Elesbe 1.
CREATE TABLE PTell_SoapRequest (
    DBName VARCHAR(128) NOT NULL PRIMARY KEY,
    Elesbe INTEGER DEFAULT 1 NOT NULL
);

-- PTellHibaReplace(EllFormaID, OHiba): the error text with the service's codes replaced for the
-- benefit kind. The service's codes are not known, so the text comes back unchanged; readable
-- names come from PTELL_HibaKodReplace. On SQLite a function of the connection.
-- @postgres
CREATE FUNCTION PTellHibaReplace(p_ellforma integer, p_ohiba text) RETURNS text LANGUAGE sql IMMUTABLE
    AS $$ SELECT p_ohiba $$;
-- @end
