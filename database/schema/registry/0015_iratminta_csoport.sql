-- The registry's grouped templates: a template's name is unique within its group and program
-- type (its rows leave the benefit kind NULL, so the name index per kind never joins two
-- groups); the template manager's right reaches the registry and its administrators.
CREATE UNIQUE INDEX Iratminta_CsoportNev ON Iratminta (IratmintaNev, CsoportID, ModulID);

-- @rows registry_jog_iratminta_intezo
