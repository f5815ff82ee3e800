10 REM LOG of a negative number ends the run
20 X=-1
30 PRINT LOG(X)
40 PRINT "NEVER"
50 END
