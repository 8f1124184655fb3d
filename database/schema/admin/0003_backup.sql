-- Database backups. The automatic backup adds a row when the backup program reported a
-- backup of the database made; the backup program itself may add rows too. BackupDate is
-- the database's time of the insert.
CREATE TABLE BackupDB (
    BackupID {{AUTOINC}},
    BackupDate {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    BackupPath VARCHAR(1000)
);

CREATE INDEX BackupDB_BackupDate ON BackupDB (BackupDate);

-- The backups made, newest by BackupDate.
CREATE VIEW BackupDBView AS
SELECT BackupID, BackupDate, BackupPath FROM BackupDB;
