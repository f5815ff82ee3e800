10 REM INPUT when the input has ended ends the run
20 PRINT "ASKING"
30 INPUT A
40 PRINT "NEVER"
50 END
