-- The key rows of the main-number and sub-number state tables.

-- @rows regbase_allapotkulcs
