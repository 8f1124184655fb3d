-- Change log of the suite: HTML entries shown per program ("Fejlesztések,változások").
-- Modul holds the program type codes an entry concerns, each between commas (",12,14,").
CREATE TABLE ChangeLog (
    ID INTEGER NOT NULL PRIMARY KEY,
    LogDate {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    Version VARCHAR(30),
    Content VARCHAR(8000),
    PublishDate {{DATETIME}},
    Modul VARCHAR(20) NOT NULL
);

CREATE INDEX ChangeLog_PublishDate ON ChangeLog (PublishDate);

-- The program version each program needs for this database (PRG: the program's file name
-- in capitals). Filled by the installation; read by the system information and the start.
CREATE TABLE IF NOT EXISTS RequiredExeVersion (
    PRG VARCHAR(50) NOT NULL PRIMARY KEY,
    Version VARCHAR(30)
);
