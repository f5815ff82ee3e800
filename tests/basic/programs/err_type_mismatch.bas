10 REM A string where a number belongs is refused before the run
20 PRINT "NEVER"
30 A="TEXT"
40 END
