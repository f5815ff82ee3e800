10 REM Zero to a negative power is reported and gives machine infinity
20 X=0^(-1)
30 PRINT X
40 PRINT 0^2;2^0
50 PRINT "AFTER"
60 END
