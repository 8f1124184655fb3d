-- Private pension funds: 1 a fund of the official list (every fund recorded in the register),
-- 0 a fund carried over from an older database that the health-insurance report's merge dialog
-- assigns to an official one.
ALTER TABLE SzeMaganNyugdijP ADD besorolt {{BOOL}} NOT NULL DEFAULT 1;
