-- The registry's event-log list filters the audit log by program type and orders it by date;
-- the rows of the "A" data sheet per year.

CREATE INDEX AdmLog_Modul ON AdmLog (ModulID, EventDate);

-- Row captions of the "A" data sheet of a year; fieldname names the sheet's row (a fixed set the
-- programs know, never SQL text).
CREATE TABLE IKTAAdatlapsorok (
    ID {{AUTOINC}},
    fieldname VARCHAR(50) NOT NULL,
    Megnevezes VARCHAR(250),
    IFEv INTEGER NOT NULL
);

CREATE INDEX IKTAAdatlapsorok_Ev ON IKTAAdatlapsorok (IFEv, fieldname);
