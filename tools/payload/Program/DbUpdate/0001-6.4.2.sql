-- Version 6.4.2: customers get an e-mail address.
ALTER TABLE customer ADD email VARCHAR(120);

UPDATE customer SET email = 'info@muster-gmbh.example' WHERE id = 1;
UPDATE customer SET email = 'kontakt@beispiel-ag.example' WHERE id = 2;
