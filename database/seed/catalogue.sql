-- Seed rows of the benefit catalogue. A block is loaded by the schema step that names it
-- ("-- @rows <name>") and is never edited once committed; a change of the rows is a new block
-- loaded by a new step.

-- @rows ellforma
-- The benefit kinds with fixed ids that the programs test. The names are ours, after the role
-- each kind plays in the programs; an office renames them in the kinds window. ModulID 14 is
-- the welfare program, 13 child protection. 4001 and 4002 are the pseudo kinds of circular
-- letters and are never offered as benefits.
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (4001, 'Körlevél (szociális)', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (4002, 'Körlevél (gyermekvédelem)', 'P', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5001, 'Települési lakásfenntartási (lakhatási) támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5002, 'Települési lakásfenntartási (lakhatási) támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5013, 'Szünidei gyermekétkeztetés', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5037, 'Intézményi gyermekétkeztetés', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2103, 'Lakásfenntartási támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2201, 'Lakásfenntartási támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2102, 'Aktív korúak ellátása', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2116, 'Foglalkoztatást helyettesítő támogatás', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2221, 'Rendszeres szociális segély', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, Aktivkoruellatas) VALUES (2222, 'Egészségkárosodási és gyermekfelügyeleti támogatás', 'P', 14, 1);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2223, 'Települési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2209, 'Rendkívüli települési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (1201, 'Rendszeres gyermekvédelmi kedvezmény', 'T', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (1101, 'Gyermekvédelmi pénzbeli támogatás', 'P', 13);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5009, 'Települési ápolási támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2104, 'Ápolási díj', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5030, 'Lakáscélú pályázati támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5033, 'Adósságcsökkentési támogatás', 'P', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5035, 'Adósságkezelési támogatás', 'T', 14);
INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5036, 'Lakóhelyhez kötött települési támogatás', 'P', 14);
