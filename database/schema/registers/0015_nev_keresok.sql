-- The filter row finds names by their beginning without regard to case (the family and given
-- names of clients, streets and settlements without regard to accents either): indexes on the
-- folded texts, in the order of character codes the search compares them in.

-- @sqlite
CREATE INDEX SzeUgyfel_kvUgyfelNev ON SzeUgyfel (kv_fold(UgyfelNev));
CREATE INDEX SzeUgyfel_kvVezNev ON SzeUgyfel (kv_fold_ai(vez_nev));
CREATE INDEX SzeUgyfel_kvUtoNev ON SzeUgyfel (kv_fold_ai(uto_nev));
CREATE INDEX SzeUgyfel_kvAnyjaNeve ON SzeUgyfel (kv_fold(anyjaneve));
CREATE INDEX SzeUgyfel_kvTajszam ON SzeUgyfel (kv_fold(tajszam));
CREATE INDEX JogiSzemely_kvNev ON JogiSzemely (kv_fold(Nev));
CREATE INDEX CimUtca_kvUtcaNev ON CimUtca (kv_fold_ai(UtcaNev));
CREATE INDEX CimTelepules_kvTelepulesNev ON CimTelepules (kv_fold_ai(TelepulesNev));
-- @postgres
CREATE INDEX SzeUgyfel_kvUgyfelNev ON SzeUgyfel ((kv_fold(UgyfelNev)) COLLATE "C");
CREATE INDEX SzeUgyfel_kvVezNev ON SzeUgyfel ((kv_fold_ai(vez_nev)) COLLATE "C");
CREATE INDEX SzeUgyfel_kvUtoNev ON SzeUgyfel ((kv_fold_ai(uto_nev)) COLLATE "C");
CREATE INDEX SzeUgyfel_kvAnyjaNeve ON SzeUgyfel ((kv_fold(anyjaneve)) COLLATE "C");
CREATE INDEX SzeUgyfel_kvTajszam ON SzeUgyfel ((kv_fold(tajszam)) COLLATE "C");
CREATE INDEX JogiSzemely_kvNev ON JogiSzemely ((kv_fold(Nev)) COLLATE "C");
CREATE INDEX CimUtca_kvUtcaNev ON CimUtca ((kv_fold_ai(UtcaNev)) COLLATE "C");
CREATE INDEX CimTelepules_kvTelepulesNev ON CimTelepules ((kv_fold_ai(TelepulesNev)) COLLATE "C");
-- @end
