-- Seed rows of the authority data exchange. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed.

-- @rows wsparams
INSERT INTO PTell_WSPARAMS (ID, ask) VALUES (1, 0);
