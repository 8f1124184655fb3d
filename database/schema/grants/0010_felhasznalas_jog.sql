-- Right of the budget usage window.

-- @rows felhasznalas_jogok
