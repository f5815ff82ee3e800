10 REM CHR$ of a number outside 0 to 255 ends the run
20 PRINT CHR$(66)
30 PRINT CHR$(300)
40 PRINT "NEVER"
50 END
