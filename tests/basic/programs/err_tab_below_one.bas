10 REM TAB below one is reported and taken as TAB(1)
20 PRINT "A";TAB(0);"B"
30 PRINT TAB(-3);"C"
40 PRINT TAB(0.4);"D"
50 PRINT "AFTER"
60 END
