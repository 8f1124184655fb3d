-- The registry's reference rows: states, change-log kinds, kinds of local government,
-- directions, the document-handling type, template groups, the key row of the documents, the code
-- tables' catalogue rows and the rights.

-- @rows registry_logmuvelet
-- @rows registry_foszamallapot
-- @rows registry_alszamallapot
-- @rows registry_kapjakallapot
-- @rows registry_onkormtipus
-- @rows registry_irany
-- @rows registry_iratkezeles
-- @rows registry_iratmintakat
-- @rows registry_tablakulcs
-- @rows registry_kodtabla
-- @rows registry_expkodtabla
-- @rows registry_jogok

-- @postgres
SELECT setval(pg_get_serial_sequence('IKTOnkormtipus', 'id'), (SELECT MAX(ID) FROM IKTOnkormtipus));
SELECT setval(pg_get_serial_sequence('IktIratkezelesTipus', 'id'), (SELECT MAX(ID) FROM IktIratkezelesTipus));
SELECT setval(pg_get_serial_sequence('IktIratmintakat', 'csoportid'), (SELECT MAX(CsoportID) FROM IktIratmintakat));
-- @end
