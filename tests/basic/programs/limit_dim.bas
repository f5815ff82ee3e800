10 REM An array too large for memory is refused with a message
20 PRINT "BEFORE"
30 DIM A(100000,100000)
40 PRINT "NEVER"
50 END
