-- The change-log viewer reads a log by operation kind and a period of operation time.

CREATE INDEX IktFoszamNaplo_Muvelet ON IktFoszamNaplo (MuveletID, MuveletDatuma);
CREATE INDEX IktAlszamNaplo_Muvelet ON IktAlszamNaplo (MuveletID, MuveletDatuma);
CREATE INDEX IktKapjakNaplo_Muvelet ON IktKapjakNaplo (MuveletID, MuveletDatuma);
CREATE INDEX IktIrattariJelNaplo_Muvelet ON IktIrattariJelNaplo (MuveletID, MuveletDatuma);
