10 REM Zdrojový text s češtinou: řádky, jména, texty
20 A$="Žluťoučký kůň úpěl ďábelské ódy"
30 PRINT A$
40 PRINT LEN("Žluťoučký")
50 N=6: PRINT "Město má " + STR$(N) + " písmen."
60 PRINT ASC("č");CHR$(248)
70 IF "Á"<>"A" THEN PRINT "ÁČ";LEFT$("Šimon",1)
80 PRINT MID$("Ďáblice",2,3)
90 END
