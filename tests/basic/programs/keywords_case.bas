10 rem keywords and names in any case
20 let a=5: Print A
30 for i=1 to 2: print i;: Next I
40 print
50 If a=5 Then Print "yes" Else print "no"
60 goSub 100
70 dim xs$(2): Xs$(1)="mixed": print xS$(1)
80 print left$("Hello",2);Mid$("Hello",2,2);len("abc")
90 goto 120
100 PRINT "sub": return
110 print "never"
120 eNd
