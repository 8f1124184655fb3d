-- Database parameters: one row per name. "SchemaVersion" (ParamInt) is the last step
-- applied; "Version" (ParamFloat) is the database version the programs compare with the
-- "DB" value of their config.ini.
CREATE TABLE DBParams (
    DBParamsID {{AUTOINC}},
    ParamName VARCHAR(50) NOT NULL UNIQUE,
    ParamFloat {{FLOAT}},
    ParamStr VARCHAR(1000),
    ParamInt INTEGER,
    ParamDate {{DATETIME}}
);

INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('Version', 1.61);
