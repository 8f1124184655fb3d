-- Names of the audit log's event types (AdmLog.EventTypeID), shown by the registry's event-log
-- viewer.

CREATE TABLE AdmEventType (
    EventTypeID INTEGER PRIMARY KEY,
    EventTypeName VARCHAR(50) NOT NULL
);

-- @rows script_eventtype
