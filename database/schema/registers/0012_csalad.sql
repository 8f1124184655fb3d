-- Families: a family (SzeCsalad) and its dated memberships (SzeCsaladTag). A client may belong to
-- several families, once in each. An empty start or end leaves the membership open on that side.
-- Deleting the members leaves the family row.

CREATE TABLE SzeCsalad (
    ID {{AUTOINC}},
    Megjegyzes VARCHAR(255)
);

CREATE TABLE SzeCsaladTag (
    ID {{AUTOINC}},
    CsaladID INTEGER NOT NULL REFERENCES SzeCsalad (ID),
    UgyfelID INTEGER NOT NULL REFERENCES SzeUgyfel (UgyfelID),
    RokoniAgID INTEGER REFERENCES SzeRokoniAg (ID),
    TagsagKezdete {{DATETIME}},
    TagsagVege {{DATETIME}},
    CsaladdalEgyuttEl {{BOOL}} DEFAULT 1 NOT NULL,
    SzulokKapcsolata INTEGER,
    CsaladiOsszetetelID INTEGER REFERENCES SzeCsaladiOsszetetel (ID),
    GyermekekSzama INTEGER
);

CREATE INDEX SzeCsaladTag_UgyfelID ON SzeCsaladTag (UgyfelID);
CREATE INDEX SzeCsaladTag_CsaladID ON SzeCsaladTag (CsaladID);

-- @rows csalad_rokoniag
