-- Audit log. EventDate is the database's time of the insert; the programs never send it.
-- A deleted user's rows stay, without the user.
CREATE TABLE AdmLog (
    LogID {{AUTOINC}},
    UserID INTEGER REFERENCES AdmUser (UserID) ON DELETE SET NULL,
    EventDate {{DATETIME}} NOT NULL DEFAULT {{NOW}},
    EventTypeID INTEGER,
    EventStr {{TEXT}},
    ModulID INTEGER
);

CREATE INDEX AdmLog_EventDate ON AdmLog (EventDate);
CREATE INDEX AdmLog_UserID ON AdmLog (UserID);
