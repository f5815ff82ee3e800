10 REM A subscript outside its bounds ends the run
20 DIM A(5)
30 A(5)=1
40 PRINT "INSIDE"
50 A(6)=2
60 PRINT "NEVER"
70 END
