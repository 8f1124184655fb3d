-- Session tokens: one row per running program. The token comes from SessionTokenSeq; rows of
-- shared tables a program leaves for a record not saved yet carry the token (a window's token is
-- token * 1000000 + the window's counter). A program that is gone is found by its computer and
-- process id (SQLite) or by its session advisory lock (PostgreSQL); the next start removes it.
-- SQLite has no sequences: the sequence is a one-row table whose value moves on.
-- @postgres
CREATE SEQUENCE SessionTokenSeq START WITH 1;
-- @sqlite
CREATE TABLE SessionTokenSeq (Value INTEGER NOT NULL);
INSERT INTO SessionTokenSeq (Value) VALUES (0);
-- @end

CREATE TABLE SessionToken (
    Token {{BIGINT}} PRIMARY KEY,
    Kezdete {{DATETIME}} DEFAULT {{NOW}} NOT NULL,
    Szamitogep VARCHAR(100) NOT NULL,
    ProcessID {{BIGINT}} NOT NULL
);
