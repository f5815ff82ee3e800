10 REM A string doubled without end is stopped by its limit
20 A$="X"
30 A$=A$+A$
40 GOTO 30
