10 REM A run also ends after the last line
20 FOR I=1 TO 2
30 PRINT "LINE";I
40 NEXT I
