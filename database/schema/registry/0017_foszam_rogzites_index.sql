-- The registration window lists a year's cases, or every year's, newest first by their recording
-- time and reads the first rows only.

CREATE INDEX IktFoszam_EvRogzites ON IktFoszam (IFEv, RogzitesDatuma);
CREATE INDEX IktFoszam_Rogzites ON IktFoszam (RogzitesDatuma);
