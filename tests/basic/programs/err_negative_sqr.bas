10 REM SQR of a negative number ends the run
20 PRINT SQR(4)
30 PRINT SQR(-1)
40 PRINT "NEVER"
50 END
