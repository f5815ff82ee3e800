10 REM A division by zero is reported and the run goes on with machine infinity
20 PRINT "BEFORE"
30 X=1/0
40 PRINT X
50 Y=-5/0
60 PRINT Y
70 PRINT "AFTER"
80 END
