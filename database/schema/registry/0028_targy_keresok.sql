-- The filter row finds cases and documents by the beginning of their subject without regard to
-- case: indexes on the folded texts, in the order of character codes the search compares them in.

-- @sqlite
CREATE INDEX IktFoszam_kvTargy ON IktFoszam (kv_fold(IFTargy));
CREATE INDEX IktAlszam_kvTargy ON IktAlszam (kv_fold(IATargy));
-- @postgres
CREATE INDEX IktFoszam_kvTargy ON IktFoszam ((kv_fold(IFTargy)) COLLATE "C");
CREATE INDEX IktAlszam_kvTargy ON IktAlszam ((kv_fold(IATargy)) COLLATE "C");
-- @end
