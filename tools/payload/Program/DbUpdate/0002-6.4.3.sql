-- Version 6.4.3: notes on customers, and customers looked up by city.
CREATE INDEX idx_customer_city ON customer (city);

CREATE TABLE customer_note (
    id INTEGER NOT NULL PRIMARY KEY,
    customer_id INTEGER NOT NULL,
    note VARCHAR(500),
    CONSTRAINT fk_customer_note_customer FOREIGN KEY (customer_id) REFERENCES customer (id)
);

SET TERM ^ ;
CREATE TRIGGER customer_note_bi FOR customer_note BEFORE INSERT AS
BEGIN
    IF (NEW.note IS NULL) THEN NEW.note = '';
END^
SET TERM ; ^
