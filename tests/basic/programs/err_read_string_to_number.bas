10 REM A string datum read into a number ends the run
20 READ A$
30 PRINT A$
40 READ B
50 PRINT "NEVER"
60 DATA "TEXT", "MORE"
70 END
