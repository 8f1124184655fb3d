-- The housing-support supplement's mark of a legal title: 1 normative, 2 normative and local,
-- 3 local; empty for other titles.
ALTER TABLE EllJogcim ADD Normativ INTEGER;
