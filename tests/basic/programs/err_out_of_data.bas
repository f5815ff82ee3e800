10 REM READ past the last datum ends the run
20 READ A,B
30 PRINT A;B
40 READ C
50 PRINT "NEVER"
60 DATA 1,2
70 END
