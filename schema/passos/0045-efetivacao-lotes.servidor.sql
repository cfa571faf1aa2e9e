-- On a server: a run of batches of the month taken in one call, each effectuated
-- by EFETIVALOTE and committed on its own, as the program would take them one
-- call each (a call is three round trips through the driver). P_LOTES holds the
-- batches' codes in the order the run takes them, each padded to the column's
-- ten characters. The first is taken as the run's current batch; each one after
-- it is first asked whether it is still open, and one that is not is passed by
-- (it is some other station's now). The run stops at the first batch the
-- function would leave to the program (refused, or answered in a way of the
-- program's own) or that fails: nothing of that batch is written, and the
-- program takes it up from there, saying why. P_FEITOS tells how far the call
-- got, one letter a batch: 'E' effectuated, 'F' passed by as no longer open; a
-- batch without its letter was not taken. A failure of the first batch is the
-- call's error (nothing committed by it); one of a later batch stops the run
-- there, the ones before it kept, and the program's own call of that batch
-- meets it again.
-- Called with CALL outside any transaction block: the COMMIT ends each batch's
-- transaction, as the program's own call would.
CREATE PROCEDURE EFETIVALOTES(P_EMP CHAR, P_PLANO CHAR, P_LOTES VARCHAR, P_MATR CHAR, P_PROCESSO CHAR,
                              P_FECHAMENTO CHAR, P_MAIOR VARCHAR, INOUT P_FEITOS VARCHAR) LANGUAGE plpgsql AS $zeko$
DECLARE
  V_N INTEGER := length(P_LOTES) / 10;
  V_LOTE CHAR(10);
  V_R INTEGER;
  V_FEITOS VARCHAR := '';
BEGIN
  FOR I IN 1 .. V_N LOOP
    V_LOTE := substr(P_LOTES, (I - 1) * 10 + 1, 10);
    IF I = 1 THEN
      V_R := EFETIVALOTE(P_EMP, P_PLANO, V_LOTE, P_MATR, P_PROCESSO, P_FECHAMENTO, P_MAIOR, '');
    ELSIF NOT EXISTS (SELECT 1 FROM LOTECONTABIL WHERE CODIGOEMP = P_EMP AND CODIGOPLANO = P_PLANO
                      AND CODIGOLOTE = V_LOTE AND PROCESSADO = 'N') THEN
      V_FEITOS := V_FEITOS || 'F';
      CONTINUE;
    ELSE
      BEGIN
        V_R := EFETIVALOTE(P_EMP, P_PLANO, V_LOTE, P_MATR, P_PROCESSO, P_FECHAMENTO, P_MAIOR, '');
      EXCEPTION WHEN OTHERS THEN
        V_R := 0;
      END;
    END IF;
    EXIT WHEN V_R = 0;
    COMMIT;
    V_FEITOS := V_FEITOS || 'E';
  END LOOP;
  P_FEITOS := V_FEITOS;
END
$zeko$;
