-- Fields of a window's dataset registered for a right, with the label the rights editor
-- shows for them. Datasetname is the dataset component's name ("quMaster"); Prefix tells
-- apart several uses of one dataset name (NULL or empty: none). JogID is no reference: a
-- window's right number may have no row in AdmJog.
CREATE TABLE AdmjogField (
    JogfieldID {{AUTOINC}},
    JogID INTEGER NOT NULL,
    Fieldname VARCHAR(100) NOT NULL,
    DisplayLabel VARCHAR(100),
    Required {{BOOL}} NOT NULL DEFAULT 0,
    Datasetname VARCHAR(100),
    Prefix VARCHAR(100)
);

CREATE INDEX AdmjogField_JogID ON AdmjogField (JogID, Fieldname);
