-- The streets of the housing grant applications: the dwelling's street and the street of a
-- wealth declaration's property are kept by the street register, so a street merge re-points
-- them and a street they name cannot be deleted.

-- @reference EllPalyazatok(LakUtcaID) -> CimUtca(UtcaID)
-- @reference EllPalyazatVagyonNyil(UtcaID) -> CimUtca(UtcaID)
