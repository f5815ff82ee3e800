10 REM LET with and without its keyword; names of one letter, a digit or more
20 LET A=1
30 B=A+1
40 LET A5=10
50 LET A$="HELLO"
60 LET B$=A$
70 TOTAL=A+B+A5
80 PRINT A;B;A5;TOTAL
90 PRINT A$;" ";B$
100 LET X=X+1
110 PRINT X;"[";C$;"]"
120 LET A=A*2:LET A=A*2
130 PRINT A
140 LET A$="CHANGED": PRINT B$
150 END
