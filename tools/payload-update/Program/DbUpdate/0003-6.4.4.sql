-- Version 6.4.4: customers get a telephone number.
ALTER TABLE customer ADD phone VARCHAR(40);
