10 REM A negative number to a power that is not whole ends the run
20 PRINT (-8)^3;(-2)^(-2)
30 PRINT (-8)^(1/3)
40 PRINT "NEVER"
50 END
