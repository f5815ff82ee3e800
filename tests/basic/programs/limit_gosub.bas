10 REM GOSUB without end is stopped by its limit
20 N=0
30 GOSUB 100
40 END
100 N=N+1
110 GOSUB 100
