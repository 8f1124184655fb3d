-- Document templates: a name, the file in the template folder (a name, or a path below the
-- folder), the benefit kind and user group it belongs to (0 or NULL: any), the program type,
-- and the template's own text where it is kept in the database.
CREATE TABLE Iratminta (
    IratmintaID {{AUTOINC}},
    IratmintaNev VARCHAR(200) NOT NULL,
    IratmintaFileName VARCHAR(255) NOT NULL,
    EllatasID INTEGER,
    CsoportID INTEGER,
    ModulID INTEGER,
    Aktiv {{BOOL}} NOT NULL DEFAULT 1,
    DBTipus INTEGER,
    OwnerID INTEGER,
    Iratminta {{TEXT}}
);

CREATE INDEX Iratminta_ModulID ON Iratminta (ModulID, EllatasID);
CREATE INDEX Iratminta_FileName ON Iratminta (IratmintaFileName);
