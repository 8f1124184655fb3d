-- The streets of the housing grant applications: the dwelling's street and the street of a
-- wealth declaration's property are kept by the street register, so a street merge re-points
-- them and a street they name cannot be deleted.

-- @reference EllPalyazatok(LakUtcaID) -> CimUtca(UtcaID)
-- @reference EllPalyazatVagyonNyil(UtcaID) -> CimUtca(UtcaID)

-- A street's delete and merge look its applications up by these.
CREATE INDEX EllPalyazatok_LakUtca ON EllPalyazatok (LakUtcaID);
CREATE INDEX EllPalyazatVagyonNyil_Utca ON EllPalyazatVagyonNyil (UtcaID);
