10 REM An overflow is reported and the run goes on with machine infinity of its sign
20 X=1E300
30 Y=X*X
40 PRINT Y
50 Z=-X*X
60 PRINT Z
70 PRINT EXP(1000)
80 PRINT "AFTER"
90 END
