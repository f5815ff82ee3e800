30 PRINT "THIRD"
10 REM Lines run in the order of their numbers, wherever they stand; blank lines are skipped

20 PRINT "SECOND"
   
5 PRINT "FIRST"
