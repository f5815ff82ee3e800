10 REM Zdrojovı text s èeštinou: øádky, jména, texty
20 A$="luouèkı kùò úpìl ïábelské ódy"
30 PRINT A$
40 PRINT LEN("luouèkı")
50 N=6: PRINT "Mìsto má " + STR$(N) + " písmen."
60 PRINT ASC("è");CHR$(248)
70 IF "Á"<>"A" THEN PRINT "ÁÈ";LEFT$("Šimon",1)
80 PRINT MID$("Ïáblice",2,3)
90 END
