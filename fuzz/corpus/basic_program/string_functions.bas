10 REM LEN, MID$, LEFT$, RIGHT$, CHR$, ASC, VAL, STR$, INSTR
20 S$="KALVERA"
30 PRINT LEN(S$);LEN("")
40 PRINT MID$(S$,2,3);"|";MID$(S$,5);"|";MID$(S$,0,2);"|";MID$(S$,7,5);"|";MID$(S$,8,1);"|";MID$(S$,2,-1);"|";MID$(S$,2.9,2.9)
50 PRINT LEFT$(S$,3);"|";RIGHT$(S$,3);"|";LEFT$(S$,0);"|";LEFT$(S$,20);"|";RIGHT$(S$,20)
60 PRINT CHR$(65);CHR$(97);ASC("A");ASC("abc")
70 PRINT VAL("12.5")+1;VAL("-3");VAL("1E3");VAL("X")
80 PRINT "[";STR$(5);"][";STR$(-2.5);"][";STR$(.5);"][";STR$(1/3);"][";STR$(1E20);"]"
90 PRINT INSTR(S$,"VER");INSTR(S$,"X");INSTR(S$,"A");INSTR(3,S$,"A")
100 N=6: PRINT "THE TOWN HAS " + STR$(N) + " LETTERS."
110 PRINT VAL(STR$(-123.25))
120 END
