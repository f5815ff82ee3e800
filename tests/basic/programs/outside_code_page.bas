10 REM A character Windows-1250 has not is refused, naming its line
20 PRINT "ČEŠTINA JE V POŘÁDKU"
30 PRINT "日本"
40 END
