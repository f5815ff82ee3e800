10 REM END ends the run wherever it is
20 PRINT "ONE"
30 IF 1 THEN END
40 PRINT "NEVER"
50 END
