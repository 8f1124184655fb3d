-- Stored list queries ("Általános listázás"): named SELECT texts of a program type; the rows
-- of TipusID 1 belong to every program. Version is the database version the row was written
-- under; a row with SQLVisible 0 runs, but its text is shown and edited by administrators only.
CREATE TABLE PrintSQL (
    TableID {{AUTOINC}},
    QueryName VARCHAR(50) NOT NULL,
    SQLCommand VARCHAR(2048) NOT NULL,
    TipusID INTEGER,
    Version {{FLOAT}},
    SQLVisible {{BOOL}} NOT NULL DEFAULT 1
);

CREATE INDEX PrintSQL_TipusID ON PrintSQL (TipusID);
