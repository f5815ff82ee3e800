1 REM Hangman (šibenice): guess one of a hundred towns of Czechoslovakia letter by letter.
2 RANDOMIZE: DIM Z$(10): PRINT "Chceš znát pravidla hry?"
3 A$=INKEY$: IF A$="" THEN 3
4 IF A$="a" THEN GOSUB 900
5 T$="": R$="": D=0: A$="": H=0: V=0: N=0: F=0: P=0: L$="": K=0
6 FOR I=0 TO 10: Z$(I)="": NEXT I
7 D=INT(RND(1)*100)+1: GOTO 100009
14 IF D<=20 THEN ON D GOSUB 401,402,403,404,405,406,407,408,409,410,411,412,413,414,415,416,417,418,419,420
15 PRINT "Přeješ si nápovědu?"
16 A$=INKEY$: IF A$="" THEN 16
17 IF A$="a" THEN H=1: GOTO 19
18 V=10: H=0
19 N=LEN(T$)
20 IF N=1 THEN PRINT "Město má jedno písmeno.": GOTO 23
21 IF N>=2 AND N<=4 THEN PRINT "Město má "+STR$(N)+" písmena.": GOTO 23
22 PRINT "Město má "+STR$(N)+" písmen."
23 IF H=1 THEN V=6: H=0: PRINT "Poloha "+R$+"."
30 IF LEN(T$)=F THEN 80
31 PRINT "Napiš písmeno"
32 A$=INKEY$: IF A$="" THEN 32
33 IF A$=" " THEN 60
34 P=1
35 IF P>LEN(T$) THEN 50
36 L$=MID$(T$,P,1)
37 IF A$=L$ AND Z$(P)="" THEN 40
38 P=P+1: GOTO 35
40 Z$(P)=L$: PRINT "Písmeno ";: PRINT A$;: PRINT " stojí na pozici "+STR$(P)+"."
41 F=F+1: GOTO 30
50 V=V-1: PRINT "Toto písmeno se v hledaném městě nevyskytuje."
51 IF V>4 THEN PRINT "Jsi vzdálen od šibenice "+STR$(V)+" metrů.": GOTO 30
52 IF V=3 OR V=4 THEN PRINT "Jsi vzdálen od šibenice "+STR$(V)+" metry.": GOTO 30
53 IF V=2 THEN PRINT "Jsi vzdálen od šibenice dva metry.": GOTO 30
54 IF V=1 THEN PRINT "Šibenice se hrozivě tyčí nad tebou. Už jsi od ní vzdálen pouze jeden metr.": GOTO 30
55 IF V=0 THEN PRINT "Stojíš na šibenici. Ještě máváš na rozloučenou a připravuješ se na smrt.": GOTO 30
56 GOTO 90
60 FOR P=1 TO LEN(T$)
61 IF Z$(P)="" THEN Z$(P)="mezera"
62 PRINT Z$(P)
63 NEXT P
64 FOR P=1 TO LEN(T$)
65 IF Z$(P)="mezera" THEN Z$(P)=""
66 NEXT P
67 GOTO 30
80 SOUND 263,328,391,524,250,3
81 SOUND 263,328,391,660,500,3
82 SOUND 263,328,391,524,250,3
83 SOUND 247,292,391,495,500,3
84 SOUND 247,292,391,587,500,3
85 SOUND 263,328,391,524,1000,3
86 PRINT "Uhodl jsi. Je to město ";: PRINT T$;: PRINT "."
87 GOTO 100
90 K=1: SOUND 400,450,600,720,1000,3
91 PRINT "A už se houpáš na šibenici. Vítr s tebou pohupuje sem a tam. O tom ty však už dávno nevíš. Seš kaput."
92 SOUND 220,263,328,440,1000,3
93 SOUND 220,292,348,440,750,3
94 SOUND 220,292,348,440,250,3
95 SOUND 220,263,328,440,1000,3
96 PRINT "Město, které jsi měl uhodnout je ";: PRINT T$;: PRINT "."
100 PRINT "Chceš hádat znovu?"
101 A$=INKEY$: IF A$="" THEN 101
102 IF A$="a" THEN 5
103 IF K=1 THEN K=0: PRINT "Bojíš se, že bys zase visel, viď?": END
104 PRINT "Bojíš se, že by ses dostal na šibenici, že jó?"
105 END
110 REM T$ the town, R$ its region, D the draw, A$ the key typed, H the hint asked for,
111 REM V metres left to the gallows, N letters of the town, F letters found,
112 REM P a position in the town, L$ the letter there, Z$(P) the letter found at P,
113 REM K hanged in this game. RETURN goes on at line 5 after the rules, and after
114 REM a town of list 1 at 100010, of list 2 at 100011, of list 3 at 15.
198 REM The towns, each with its region: list 1 (draws 1 to 50) at 201-250,
199 REM list 2 (draws 51 to 80) at 301-330, list 3 (draws 81 to 100) at 401-420.
201 T$="praha": R$="střední čechy": RETURN
202 T$="brno": R$="jižní morava": RETURN
203 T$="bratislava": R$="západní slovensko": RETURN
204 T$="plzeň": R$="západní čechy": RETURN
205 T$="ostrava": R$="severní morava": RETURN
206 T$="prostějov": R$="jižní morava": RETURN
207 T$="olomouc": R$="severní morava": RETURN
208 T$="přerov": R$="severní morava": RETURN
209 T$="jihlava": R$="jižní morava": RETURN
210 T$="kladno": R$="střední čechy": RETURN
211 T$="liberec": R$="severní čechy": RETURN
212 T$="prachatice": R$="jižní čechy": RETURN
213 T$="pardubice": R$="východní čechy": RETURN
214 T$="kolín": R$="střední čechy": RETURN
215 T$="opava": R$="severní morava": RETURN
216 T$="trutnov": R$="východní čechy": RETURN
217 T$="turnov": R$="severní čechy": RETURN
218 T$="písek": R$="jižní čechy": RETURN
219 T$="zlýn": R$="jižní morava": RETURN
220 T$="cheb": R$="západní čechy": RETURN
221 T$="most": R$="severní čechy": RETURN
222 T$="teplice": R$="severní čechy": RETURN
223 T$="mělník": R$="střední čechy": RETURN
224 T$="slaný": R$="střední čechy": RETURN
225 T$="beroun": R$="střední čechy": RETURN
226 T$="rakovník": R$="střední čechy": RETURN
227 T$="aš": R$="západní čechy": RETURN
228 T$="strakonice": R$="jižní čechy": RETURN
229 T$="tábor": R$="jižní čechy": RETURN
230 T$="znojmo": R$="jižní morava": RETURN
231 T$="třebíč": R$="jižní morava": RETURN
232 T$="poděbrady": R$="střední čechy": RETURN
233 T$="nymburk": R$="střední čechy": RETURN
234 T$="hlínsko": R$="východní čechy": RETURN
235 T$="kroměříž": R$="jižní morava": RETURN
236 T$="vyškov": R$="jižní morava": RETURN
237 T$="čáslav": R$="střední čechy": RETURN
238 T$="benešov": R$="střední čechy": RETURN
239 T$="příbram": R$="střední čechy": RETURN
240 T$="neratovice": R$="střední čechy": RETURN
241 T$="klatovy": R$="západní čechy": RETURN
242 T$="domažlice": R$="západní čechy": RETURN
243 T$="rokycany": R$="západní čechy": RETURN
244 T$="tachov": R$="západní čechy": RETURN
245 T$="chodov": R$="západní čechy": RETURN
246 T$="sokolov": R$="západočeský": RETURN
247 T$="kadaň": R$="severní čechy": RETURN
248 T$="žatec": R$="severní čechy": RETURN
249 T$="louny": R$="severní čechy": RETURN
250 T$="lovosice": R$="severní čechy": RETURN
301 T$="litoměřice": R$="severní čechy": RETURN
302 T$="děčín": R$="severní čechy": RETURN
303 T$="rumburk": R$="severní čechy": RETURN
304 T$="duchcov": R$="severní čechy": RETURN
305 T$="litvínov": R$="severní čechy": RETURN
306 T$="vrchlabí": R$="východní čechy": RETURN
307 T$="jaroměř": R$="východní čechy": RETURN
308 T$="jičín": R$="východní čechy": RETURN
309 T$="chrudim": R$="východní čechy": RETURN
310 T$="litomyšl": R$="východní čechy": RETURN
311 T$="svitavy": R$="východní čechy": RETURN
312 T$="choceň": R$="východní čechy": RETURN
313 T$="náchod": R$="východní čechy": RETURN
314 T$="jeseník": R$="severní morava": RETURN
315 T$="šumperk": R$="severní morava": RETURN
316 T$="zábřeh": R$="severní morava": RETURN
317 T$="rýmařov": R$="severní morava": RETURN
318 T$="bruntál": R$="severní morava": RETURN
319 T$="bohumín": R$="severní morava": RETURN
320 T$="kopřivnice": R$="severní morava": RETURN
321 T$="uničov": R$="severní morava": RETURN
322 T$="šternberk": R$="severní morava": RETURN
323 T$="hranice": R$="severní morava": RETURN
324 T$="havířov": R$="severní morava": RETURN
325 T$="třinec": R$="severní morava": RETURN
326 T$="vsetín": R$="severní morava": RETURN
327 T$="odry": R$="severní morava": RETURN
328 T$="hodonín": R$="jižní morava": RETURN
329 T$="břeclav": R$="jižní morava": RETURN
330 T$="blansko": R$="jižní morava": RETURN
401 T$="nitra": R$="západní slovensko": RETURN
402 T$="trenčín": R$="západní slovensko": RETURN
403 T$="piešťany": R$="západní slovensko": RETURN
404 T$="zvolen": R$="střední slovensko": RETURN
405 T$="žilina": R$="západní slovensko": RETURN
406 T$="ružomberok": R$="střední slovensko": RETURN
407 T$="poprad": R$="střední slovensko": RETURN
408 T$="levoča": R$="střední slovensko": RETURN
409 T$="rožňava": R$="střední slovensko": RETURN
410 T$="košice": R$="východní slovensko": RETURN
411 T$="prešov": R$="východní slovensko": RETURN
412 T$="michalovce": R$="východní slovensko": RETURN
413 T$="bardějov": R$="východní slovensko": RETURN
414 T$="brezno": R$="střední slovensko": RETURN
415 T$="lučenec": R$="střední slovensko": RETURN
416 T$="myjava": R$="západní slovensko": RETURN
417 T$="malacky": R$="západní slovensko": RETURN
418 T$="štrba": R$="střední slovensko": RETURN
419 T$="dobšiná": R$="střední slovensko": RETURN
420 T$="humenné": R$="východní slovensko": RETURN
900 PRINT "Tvým úkolem je uhodnout jedno z měst v Československu. Každá chyba tě dovede blíž k šibenici. Máš 2 možnosti: buď budeš hádat bez nápovědy, v tom případě máš k šibenici 10 metrů, nebo s nápovědou a pak máš k šibenici 6 metrů."
901 PRINT "Město budeš hádat po písmenech. Pokud stiskneš mezerník, Kalvera ti řekne, co jsi z něj uhodl a co ještě ne. Přeji ti příjemnou zábavu: Vilém Kordas."
902 RETURN
100009 IF D<=50 THEN ON D GOSUB 201,202,203,204,205,206,207,208,209,210,211,212,213,214,215,216,217,218,219,220,221,222,223,224,225,226,227,228,229,230,231,232,233,234,235,236,237,238,239,240,241,242,243,244,245,246,247,248,249,250
100010 IF D<=50 THEN 15 ELSE D=D-50: IF D<=30 THEN ON D GOSUB 301,302,303,304,305,306,307,308,309,310,311,312,313,314,315,316,317,318,319,320,321,322,323,324,325,326,327,328,329,330
100011 IF D<=30 THEN 15 ELSE D=D-30: GOTO 14
