-- The benefits per representative: a representative's grants and a child's grants without the
-- module, as the representatives' list and the child search look them up.

CREATE INDEX EllFelvetel_Kepviselo ON EllFelvetel (KepviseloID, UgyfelID);
CREATE INDEX EllFelvetel_Ugyfel_Kepviselo ON EllFelvetel (UgyfelID, KepviseloID);
