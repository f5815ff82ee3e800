10 REM INKEY$ when the input has ended ends the run
20 K$=INKEY$
30 IF K$="" THEN 20
40 PRINT "KEY ";K$
50 GOTO 20
