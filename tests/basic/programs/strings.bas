10 REM Strings of any length, joined with +, compared by their bytes
20 A$="HELLO"
30 B$=A$+", "+"WORLD"
40 PRINT B$
50 C$="THIS STRING IS LONGER THAN EIGHTEEN CHARACTERS"
60 PRINT C$
70 PRINT LEN(C$)
80 IF "ABC"<"ABD" THEN PRINT "ABC<ABD"
90 IF "AB"<"ABC" THEN PRINT "AB<ABC"
100 IF "b">"B" THEN PRINT "b>B"
110 IF "Z"<"a" THEN PRINT "Z<a"
120 IF ""<"A" THEN PRINT "EMPTY FIRST"
130 PRINT ("A"="A");("A"<>"A");("B">="A");("B"<="A")
140 DIM S$(3)
150 S$(0)="X"
160 FOR I=1 TO 3: S$(I)=S$(I-1)+"Y": NEXT I
170 PRINT S$(3);" ";S$(0)
180 T$(2,3)="TWO-THREE": PRINT T$(2,3);"[";T$(1,1);"]"
190 D$="": FOR I=1 TO 5: D$=D$+"AB": NEXT I: PRINT D$
200 E$=D$: D$="": PRINT E$;LEN(D$)
210 PRINT "A";1;"B";"C"+"D"
220 END
