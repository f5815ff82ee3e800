10 REM INPUT: several values, a string, and a reply that is asked for again
20 INPUT A,B
30 PRINT A+B
40 INPUT "NAME";N$
50 PRINT "HELLO ";N$
60 INPUT X
70 PRINT X*2
80 INPUT P$,Q
90 PRINT P$;Q
100 INPUT R
110 PRINT R
120 END
