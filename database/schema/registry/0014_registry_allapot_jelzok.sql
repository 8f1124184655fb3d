-- The flags of the shipped main-number and sub-number states, as registration gates by them.

-- @rows registry_allapot_jelzok
