-- Fields the detailed search may offer, per window class and table. The routine
-- BaseSearchFieldsFill creates the rows from the table's columns; the set-up dialog
-- writes DisplayLabel and Aktiv. FieldType: S text, I integer, N number with decimals or
-- money, D date or time, B Boolean, O anything else.
CREATE TABLE BaseSearchFields (
    Id {{AUTOINC}},
    FormClass VARCHAR(100) NOT NULL,
    FieldName VARCHAR(100) NOT NULL,
    TableName VARCHAR(100) NOT NULL,
    FieldType CHAR(1),
    DisplayLabel VARCHAR(100),
    LookupSelect VARCHAR(500),
    Prefix VARCHAR(100),
    FieldSize SMALLINT,
    Sorrend SMALLINT,
    Kategoria VARCHAR(100),
    SubSelect {{TEXT}},
    DetailCondition {{BOOL}} NOT NULL DEFAULT 0,
    Aktiv {{BOOL}} NOT NULL DEFAULT 0,
    UNIQUE (FormClass, TableName, FieldName)
);
