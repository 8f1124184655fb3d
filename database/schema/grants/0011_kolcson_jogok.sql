-- Rights of the interest-free loans and housing grant applications windows, granted to the
-- administrators.

-- @rows kolcson_jogok
