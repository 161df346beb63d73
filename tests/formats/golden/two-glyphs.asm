; The glyphs of 2 characters from an HZK16 font file, 16 x 16 dots in 32 bytes
; each: rows from the top, two bytes a row (columns 0-7, then 8-15), the
; leftmost dot in bit 7; an inked dot a set bit.
; Layout: --scan row.
; hzk16_codes holds their GB2312 codes in ascending order, hzk16_glyphs their
; records in the same order.
; Made by hzk16tool; include it in a code segment of your own.

hzk16_count     EQU     2

hzk16_glyphs:
; 啊 B0A1H
hzk16_B0A1:
                DB      00H,01H,02H,03H,04H,05H,06H,07H,08H,09H,0AH,0BH,0CH,0DH,0EH,0FH
                DB      10H,11H,12H,13H,14H,15H,16H,17H,18H,19H,1AH,1BH,1CH,1DH,1EH,1FH
; 一 D2BBH
hzk16_D2BB:
                DB      0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH
                DB      0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH,0F8H,0FH

hzk16_codes:
                DW      0B0A1H,0D2BBH
