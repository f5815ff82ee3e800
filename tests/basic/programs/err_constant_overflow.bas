10 REM A numeric constant too large is reported as an overflow and taken as machine infinity
20 PRINT 1E400
30 PRINT -1E400
40 PRINT "AFTER"
50 END
