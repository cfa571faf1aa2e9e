-- One-row table for statements written as SELECT ... FROM DUAL.
CREATE TABLE DUAL (
    DUMMY CHAR(1)
);
INSERT INTO DUAL VALUES ('X');
