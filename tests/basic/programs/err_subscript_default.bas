10 REM Without DIM the bound is ten, and no subscript is negative
20 A(10)=1
30 PRINT "TEN"
40 PRINT A(-1)
50 PRINT "NEVER"
60 END
