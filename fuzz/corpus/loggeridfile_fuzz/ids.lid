OrvoKonfig
Sunday, 13 December 2026
04:39:43
Logger LID Strings File
 8 
 8 
001: Kiln 1  
002: Kiln 2  
003: Oven    
004: Bath    
005:         
006:         
007:         
008:         
