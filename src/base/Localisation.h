#pragma once
// The language of this run: which block of the text table is shown, the offset the bus
// library adds to its text codes, and the prefix of every error number shown to the user.
#include <QString>

#include "base/texts/TextTable.h"

namespace orvo {

inline int SprachBasis = texts::EnglishBase;  // 1000 German, 2000 English, 3000 Czech
inline int DllSprachOffset = 4096;            // 0 for German library texts, else 4096
inline QString FehlerPrefix;                  // text 702 and a blank
inline bool ErstStart = false;                // set while start-up asks for language or port

// Text of the current language by table offset; empty when the table lacks it.
QString Text(int offset);
// Text by absolute id (the language names 0..2 and the questions 1799, 2799, 3799).
QString TextVonId(int id);

// "at least <anzahl> reference values are necessary": text 743, the number and text 744.
// The table's texts do not all carry the blanks around the number, so a missing one is added.
QString MindestensText(int anzahl);

// Makes a language base the one of this run, with its library offset, error prefix and
// Qt's own texts.
void SpracheAnwenden(int sprachBasis);

// "DEU" → 1000, "ENG" → 2000, "CZH" → 3000, any other text → 2000.
int SprachBasisVonKuerzel(const QString& kuerzel);
QString KuerzelVonSprachBasis(int sprachBasis);

}  // namespace orvo
