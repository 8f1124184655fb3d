-- Installed fixes: the main window shows the note of the newest fix of the running program
-- and database version.
CREATE TABLE javitasok (
    ID {{AUTOINC}},
    Modulok INTEGER,
    DBVersion {{FLOAT}},
    Javitas VARCHAR(50),
    Datum {{DATETIME}},
    Leiras VARCHAR(500),
    Fontos {{BOOL}}
);
